// The rows of a long table read on several threads. The reading thread
// cuts the stream into blocks of whole lines and hands them over; a worker
// reads the records of a block by the table's rules and adds its complete
// rows into moments of its own; the reading thread takes the blocks back in
// the order it cut them and merges their moments. The result depends on
// where the blocks were cut, never on the number of threads.
//
// A worker reads only what it can settle alone. It stops at the first
// record that has the wrong number of fields or a field asked for that is
// neither a number nor a gap, or that holds a NUL byte, a CR that is not
// part of a CRLF, or a quote still open at a line end (the record may go on
// in the next block). The reading thread reads the stream from that record
// on one record at a time, which reports a fault with its line or finds a
// column out. A few blocks are in hand at a time, so memory stays bounded.
#ifndef PCAEIG_TABLEBLOCKS_H
#define PCAEIG_TABLEBLOCKS_H

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "csvtable.h"
#include "moments.h"
#include "records.h"

namespace pcaeig {

// How the records of a table are split and which of their fields are read.
struct BlockLayout {
    Separator separator;
    Decimal decimal;
    size_t fields;             // that a record must have
    std::vector<size_t> asked; // the fields read, by position, in the order of a row
};

// The text of a block, filled in place: room is kept from block to block,
// and a few bytes beyond the text can always be written.
class BlockText {
  public:
    static constexpr size_t kSlack = 32;

    char *data() { return data_.get(); }
    size_t size() const { return size_; }
    std::string_view view() const { return {data_.get(), size_}; }
    // Room for `bytes`, keeping the text.
    void reserve(size_t bytes);
    void resize(size_t bytes) { size_ = bytes; } // within the room reserved
    void assign(std::string_view text);

  private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0, room_ = 0;
};

// Cuts a stream into blocks of whole lines.
class BlockFeed {
  public:
    // `held` was read from the stream already and comes first.
    BlockFeed(FILE *in, std::string_view held, size_t block_bytes);

    // Fills `text` with the next block: about block_bytes of the stream,
    // up to and with its last line end, or all that is left at its end.
    // False at the end of the stream, and when no line end came within a
    // block; carried() then holds what was read.
    bool next(BlockText &text);
    // What was read from the stream and not handed out in a block.
    std::string_view carried() const { return carried_; }

  private:
    FILE *in_;
    size_t block_bytes_;
    std::string carried_;
    bool at_end_ = false;
};

// A block of lines, and what reading it found.
class RowBlock {
  public:
    // The text of the block, to be filled before it is read.
    BlockText &text() { return text_; }
    std::string_view text_view() const { return text_.view(); }
    // Reads the block; what follows describes what it found.
    void read(const BlockLayout &layout);

    const Moments &moments() const { return moments_; }
    const std::vector<double> &low() const { return low_; }
    const std::vector<double> &high() const { return high_; }
    size_t incomplete_rows() const { return incomplete_; }
    // Rows left out for a gap in the k-th field asked for.
    size_t missing(size_t k) const { return missing_[k]; }
    // The lines read, up to the record where the worker stopped.
    size_t lines() const { return lines_; }
    bool stopped() const { return stop_ != std::string::npos; }
    // The text from the record where the worker stopped.
    std::string_view rest() const { return text_.view().substr(stop_); }

  private:
    bool read_plain_record(const char *&p, const BlockLayout &layout, double *row) const;
    enum class Record { row, gap, blank, stop };
    Record read_record(const char *&p, const char *end, const BlockLayout &layout,
                       FieldSplitter &fields, double *row) const;
    void flush(size_t width);

    BlockText text_;
    std::vector<int> slots_;   // by field: its place in a row, or -1
    std::vector<double> rows_; // complete rows not yet in the moments
    size_t pending_ = 0;
    Moments moments_;
    std::vector<double> low_, high_;
    std::vector<size_t> missing_;
    size_t incomplete_ = 0, lines_ = 0, stop_ = std::string::npos;
};

// Worker threads that read blocks, and the blocks in hand, oldest first.
// With one thread a block is read where it is handed over. Twice as many
// blocks as threads and one more are in hand at most, and fewer (but at
// least two) when they would take more than about 32 MiB with their
// moments, which for a wide table are larger than the text: many cores or
// many columns take no more memory.
class BlockReaders {
  public:
    BlockReaders(unsigned threads, const BlockLayout &layout, size_t block_bytes);
    ~BlockReaders();
    BlockReaders(const BlockReaders &) = delete;
    BlockReaders &operator=(const BlockReaders &) = delete;

    // The block being filled (empty at first and after each submit()).
    RowBlock &filling();
    // Hands the block being filled over to be read.
    void submit();
    // Whether so many blocks are in hand that the oldest should be taken.
    bool full() const { return in_hand_.size() >= limit_; }
    bool empty() const { return in_hand_.empty(); }
    // The oldest block in hand, once read; its reading's error, if any, is
    // thrown here. It stays valid until the next call.
    const RowBlock &oldest();

  private:
    struct Job {
        RowBlock block;
        bool done = false;
        std::exception_ptr failure;
    };
    void work();
    void run(Job &job);

    BlockLayout layout_;
    unsigned threads_;
    size_t limit_;
    std::mutex mutex_;
    std::condition_variable queued_, done_;
    std::deque<Job *> queue_;
    bool closing_ = false;
    std::deque<std::unique_ptr<Job>> in_hand_;
    std::vector<std::unique_ptr<Job>> spare_;
    std::unique_ptr<Job> filling_, taken_;
    std::vector<std::jthread> workers_;
};

} // namespace pcaeig

#endif
