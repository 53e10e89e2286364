// The cells of a long table converted to numbers on several threads. The
// reading thread alone finds the records (only it knows where quotes end)
// and copies them into batches; workers split each batch's records and
// convert the cells asked for; the reading thread takes the batches back in
// the order it gave them and applies every rule of the table to them as if
// it had converted them itself, so the result does not depend on the number
// of threads. A few batches are in hand at a time, so memory stays bounded.
#ifndef PCAEIG_CELLBATCHES_H
#define PCAEIG_CELLBATCHES_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "csvtable.h"
#include "records.h"

namespace pcaeig {

// How the records of a table are split and which of their fields are read.
struct CellLayout {
    Separator separator;
    Decimal decimal;
    size_t fields;             // that a record must have
    std::vector<size_t> asked; // the fields to convert, by position
};

class CellBatch : public RecordCopies {
  public:
    // Finds each record's number of fields and, when that is right, the
    // cell and value of each field asked for; k below counts those.
    void convert(const CellLayout &layout);
    size_t fields(size_t r) const { return fields_[r]; }
    Cell cell(size_t r, size_t k) const { return cells_[r * asked_ + k]; }
    double value(size_t r, size_t k) const { return values_[r * asked_ + k]; }

  private:
    size_t asked_ = 0;
    std::vector<size_t> fields_;
    std::vector<Cell> cells_;
    std::vector<double> values_;
};

// Worker threads that convert batches, and the batches in hand, oldest
// first. The threads start with the first batch handed over, so a table
// shorter than one batch is converted where it is read, without any.
class CellConverter {
  public:
    CellConverter(unsigned threads, const CellLayout &layout);
    ~CellConverter();
    CellConverter(const CellConverter &) = delete;
    CellConverter &operator=(const CellConverter &) = delete;

    // The batch being filled (empty at first and after each submit()).
    CellBatch &filling();
    // Hands the batch being filled to the workers.
    void submit();
    // Whether so many batches are in hand that the oldest should be taken.
    bool full() const { return in_hand_.size() >= limit_; }
    bool empty() const { return in_hand_.empty(); }
    // The oldest batch in hand, once converted; its conversion's error, if
    // any, is thrown here. It stays valid until the next call.
    const CellBatch &oldest();
    // The batch being filled, converted on this thread.
    const CellBatch &convert_here();

  private:
    struct Job {
        CellBatch batch;
        bool done = false;
        std::exception_ptr failure;
    };
    void work();

    CellLayout layout_;
    unsigned threads_;
    size_t limit_;
    std::mutex mutex_;
    std::condition_variable queued_, converted_;
    std::deque<Job *> queue_;
    bool closing_ = false;
    std::deque<std::unique_ptr<Job>> in_hand_;
    std::vector<std::unique_ptr<Job>> spare_;
    std::unique_ptr<Job> filling_, taken_;
    std::vector<std::jthread> workers_;
};

} // namespace pcaeig

#endif
