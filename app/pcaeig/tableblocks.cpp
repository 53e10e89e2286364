// The rows of a long table read on several threads (see tableblocks.h).
#include "tableblocks.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "shortdecimal.h"

namespace pcaeig {

// BlockFeed cuts the stream into blocks that end at a line end and carries each block's unfinished
// tail into the next one. BlockReaders hands each filled RowBlock to a worker, or reads it in
// place when there is one thread, and oldest() gives the blocks back in the order they were
// submitted, waiting on each Job's done flag under the shared mutex. RowBlock::read tries the
// quick plain reading on each record and falls back to read_record, and flush adds complete rows
// to the moments and the column bounds in batches. The slack must exceed what read_plain_decimal
// may read past a number, because read fills the slack with line ends.
static_assert(BlockText::kSlack > kPlainDecimalOverread);

void BlockText::reserve(size_t bytes) {
    // The slack always comes on top of the text, so any resize within the reserved room leaves
    // kSlack writable bytes; the room only grows.
    if (bytes + kSlack <= room_) return;
    std::unique_ptr<char[]> larger(new char[bytes + kSlack]);
    if (size_) std::memcpy(larger.get(), data_.get(), size_);
    data_ = std::move(larger);
    room_ = bytes + kSlack;
}

void BlockText::assign(std::string_view text) {
    reserve(text.size());
    if (!text.empty()) std::memcpy(data_.get(), text.data(), text.size());
    size_ = text.size();
}

BlockFeed::BlockFeed(FILE *in, std::string_view held, size_t block_bytes)
    : in_(in), block_bytes_(std::max<size_t>(block_bytes, 1)), carried_(held) {}

bool BlockFeed::next(BlockText &text) {
    // The room is a full block, or the carried text if that is longer, so both the copy and the
    // fread below stay inside the buffer.
    text.reserve(std::max(block_bytes_, carried_.size()));
    text.assign(carried_);
    carried_.clear();
    // Only tops the block up to block_bytes_: with 100-byte blocks and 30 bytes carried, 70 bytes
    // are read.
    if (!at_end_ && text.size() < block_bytes_) {
        const size_t had = text.size(), wanted = block_bytes_ - had;
        const size_t got = std::fread(text.data() + had, 1, wanted, in_);
        // A short read is either the end of the file or an error; ferror tells the two apart.
        if (got < wanted) {
            if (std::ferror(in_))
                throw TableError(std::string("cannot read it: ") + std::strerror(errno));
            at_end_ = true;
        }
        text.resize(had + got);
    }
    // At the end of the stream the last line is handed out whole, even without a line end; read's
    // slack line ends finish it.
    if (at_end_) return text.size() > 0;
    const size_t cut = text.view().rfind('\n');
    if (cut == std::string_view::npos) {
        carried_ = text.view();
        return false;
    }
    // Example: for the text "a\nb\nc" the cut is at 3, the block becomes "a\nb\n" and "c" is
    // carried.
    carried_ = text.view().substr(cut + 1);
    text.resize(cut + 1);
    return true;
}

// The common record: numbers written plainly where they are asked for,
// no blanks around them, and nothing quoted but whole fields not asked
// for. Anything else is left to read_record, which reads it as the
// stream's reader does.
bool RowBlock::read_plain_record(const char *&p, const BlockLayout &layout, double *row) const {
    // Gives false at the first doubt and leaves p on the record, so read_record rereads it from
    // its start. A partly written row does no harm, because read_record writes every asked cell
    // before the row counts.
    const char sep = separator_char(layout.separator);
    const char *field = p;
    for (size_t j = 0;; ++j) {
        const char *end;
        if (const int slot = slots_[j]; slot >= 0) {
            end = read_plain_decimal(field, row[slot]);
            if (!end) return false;
        } else if (*field == '"') {
            // A quoted label, as R writes row names: closed before the
            // separator, without a line end or a doubled quote inside.
            end = field + 1;
            while (*end != '"' && *end != '\n' && *end != '\r' && *end != '\0') ++end;
            if (*end++ != '"') return false;
        } else {
            end = field;
            while (*end != sep && *end != '\n' && *end != '\r' && *end != '"' && *end != '\0')
                ++end;
        }
        // Every field but the last must end at the separator. A record with extra fields fails at
        // the line-end checks below.
        if (j + 1 < layout.fields) {
            if (*end != sep) return false;
            field = end + 1;
            continue;
        }
        if (*end == '\n') {
            p = end + 1;
            return true;
        }
        // A CR counts only as part of a CRLF; a CR alone makes the plain reading fail.
        if (*end == '\r' && end[1] == '\n') {
            p = end + 2;
            return true;
        }
        return false;
    }
}

RowBlock::Record RowBlock::read_record(const char *&p, const char *end, const BlockLayout &layout,
                                       FieldSplitter &fields, double *row) const {
    // A line end inside a quoted field also ends the scan, so a field that spans lines leaves
    // quoted set and the record is left to the reading thread.
    bool quoted = false, had_quote = false;
    const char *q = p;
    for (;; ++q) {
        q = find_record_stop(q, end);
        // The line end after the text (see read()) ends its last line.
        if (q == end || *q == '\n' || (*q == '\r' && q[1] == '\n')) break;
        if (*q != '"') return Record::stop; // a NUL byte or a CR alone
        quoted = !quoted;
        had_quote = true;
    }
    if (quoted) return Record::stop; // a quote open at the line end
    const std::string_view record(p, static_cast<size_t>(q - p));
    // At q == end, *q is the slack '\n' that read wrote, so p lands exactly on end and read's loop
    // stops.
    p = q + (*q == '\r' ? 2 : 1);
    if (blank_record(record) || fields.empty_row(record)) return Record::blank;
    if (fields.split(record, had_quote) != layout.fields) return Record::stop;
    bool complete = true;
    // A gap becomes NaN so that read can count it for its column; any other non-number stops the
    // worker.
    for (size_t k = 0; k < layout.asked.size(); ++k) {
        const Cell c = read_cell(fields[layout.asked[k]], row[k], layout.decimal);
        if (c == Cell::number) continue;
        if (c != Cell::missing) return Record::stop;
        row[k] = std::nan("");
        complete = false;
    }
    return complete ? Record::row : Record::gap;
}

// The bounds cover complete rows only. flush is called when rows_ is full, at a stop and at the
// end, so each complete row enters the moments once.
void RowBlock::flush(size_t width) {
    for (size_t i = 0; i < pending_; ++i)
        for (size_t k = 0; k < width; ++k) {
            low_[k] = std::min(low_[k], rows_[i * width + k]);
            high_[k] = std::max(high_[k], rows_[i * width + k]);
        }
    moments_.add_rows(rows_.data(), pending_);
    pending_ = 0;
}

// Every result is reset here, so a RowBlock reused from the spare jobs keeps nothing from its last
// block.
void RowBlock::read(const BlockLayout &layout) {
    const size_t width = layout.asked.size();
    size_t size = text_.size();
    // Line ends after the text: the last line of a stream may have none,
    // and the plain reading looks a few bytes ahead of where it is.
    std::memset(text_.data() + size, '\n', BlockText::kSlack);
    slots_.assign(layout.fields, -1);
    for (size_t k = 0; k < width; ++k) slots_[layout.asked[k]] = static_cast<int>(k);
    const size_t block_rows = rows_per_block(width);
    rows_.resize(block_rows * width);
    pending_ = 0;
    moments_ = Moments(width);
    low_.assign(width, HUGE_VAL);
    high_.assign(width, -HUGE_VAL);
    missing_.assign(width, 0);
    incomplete_ = lines_ = 0;
    stop_ = std::string::npos;

    // The plain reading is used only for at least two fields, a separator other than whitespace
    // and a point decimal; otherwise every record goes through read_record.
    const bool plain = layout.fields >= 2 && layout.separator != Separator::whitespace &&
                       layout.decimal != Decimal::comma;
    FieldSplitter fields(layout.separator);
    const char *const begin = text_.data(), *const end = begin + size;
    for (const char *p = begin; p < end; ++lines_) {
        double *row = rows_.data() + pending_ * width;
        if (plain && read_plain_record(p, layout, row)) {
            if (++pending_ == block_rows) flush(width);
            continue;
        }
        const char *const record = p;
        switch (read_record(p, end, layout, fields, row)) {
        case Record::row:
            if (++pending_ == block_rows) flush(width);
            break;
        // A gap row is not made pending, so the next record overwrites its place in rows_.
        case Record::gap:
            ++incomplete_;
            for (size_t k = 0; k < width; ++k)
                if (std::isnan(row[k])) ++missing_[k];
            break;
        case Record::blank:
            break;
        case Record::stop:
            // The increment of lines_ is skipped for the stopped record, so lines() counts only
            // the records before it.
            stop_ = static_cast<size_t>(record - begin);
            flush(width);
            return;
        }
    }
    flush(width);
}

BlockReaders::BlockReaders(unsigned threads, const BlockLayout &layout, size_t block_bytes)
    : layout_(layout), threads_(threads) {
    constexpr size_t kMemoryInHand = size_t{32} << 20;
    const size_t width = layout.asked.size();
    // Example: 1 MiB blocks, 100 columns and 8 threads give 33554432 / 1128576 = 29, which is
    // clamped to 17.
    const size_t block_memory = block_bytes + width * width * sizeof(double);
    limit_ = threads <= 1
                 ? 1
                 : std::clamp<size_t>(kMemoryInHand / block_memory, 2, 2 * size_t{threads} + 1);
}

BlockReaders::~BlockReaders() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    workers_.clear(); // joins them
}

void BlockReaders::run(Job &job) {
    try {
        job.block.read(layout_);
    } catch (...) {
        // The exception is kept in the job and rethrown by oldest() on the reading thread.
        job.failure = std::current_exception();
    }
}

void BlockReaders::work() {
    for (;;) {
        Job *job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return closing_ || !queue_.empty(); });
            if (closing_) return;
            job = queue_.front();
            queue_.pop_front();
        }
        run(*job);
        {
            // done is set under the mutex, so the wait in oldest() cannot miss the notify.
            std::lock_guard lock(mutex_);
            job->done = true;
        }
        done_.notify_all();
    }
}

RowBlock &BlockReaders::filling() {
    if (!filling_) {
        if (spare_.empty()) {
            filling_ = std::make_unique<Job>();
        } else {
            // A reused job keeps its text room; only its contents and flags are reset.
            filling_ = std::move(spare_.back());
            spare_.pop_back();
        }
        filling_->block.text().resize(0);
        filling_->done = false;
        filling_->failure = nullptr;
    }
    return filling_->block;
}

void BlockReaders::submit() {
    // Makes sure a job exists, so a block can be submitted even if it was never filled.
    filling();
    Job &job = *filling_;
    in_hand_.push_back(std::move(filling_));
    if (threads_ <= 1) {
        run(job);
        // No worker exists with one thread, so done is set without the lock.
        job.done = true;
        return;
    }
    if (workers_.empty())
        for (unsigned t = 0; t < threads_; ++t) workers_.emplace_back([this] { work(); });
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&job);
    }
    queued_.notify_one();
}

const RowBlock &BlockReaders::oldest() {
    // The block returned by the last call goes back to the spare jobs here. Needs a block in hand:
    // front() on an empty deque is undefined.
    if (taken_) spare_.push_back(std::move(taken_));
    Job &job = *in_hand_.front();
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return job.done; });
    }
    taken_ = std::move(in_hand_.front());
    in_hand_.pop_front();
    // taken_ is kept before the rethrow, so the next call still recycles it.
    if (taken_->failure) std::rethrow_exception(taken_->failure);
    return taken_->block;
}

} // namespace pcaeig
