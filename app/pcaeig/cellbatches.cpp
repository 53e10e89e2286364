// Cells converted on several threads (see cellbatches.h).
#include "cellbatches.h"

namespace pcaeig {

// Every record gets its field count, but cells and values are written only for records whose count
// equals layout.fields; the others keep whatever the resized arrays held (from an earlier use of
// the batch, when reused), so callers read cell() and value() only after checking fields(r).
void CellBatch::convert(const CellLayout &layout) {
    FieldSplitter split(layout.separator);
    const size_t n = size();
    asked_ = layout.asked.size();
    fields_.resize(n);
    cells_.resize(n * asked_);
    values_.resize(n * asked_);
    for (size_t r = 0; r < n; ++r) {
        fields_[r] = split.split(text(r), may_quote(r));
        if (fields_[r] != layout.fields) continue;
        for (size_t k = 0; k < asked_; ++k)
            cells_[r * asked_ + k] =
                read_cell(split[layout.asked[k]], values_[r * asked_ + k], layout.decimal);
    }
}

// limit_ lets 2 × threads + 1 batches be in hand before full() is true: with 4 threads, 9 batches,
// enough to keep every worker busy while the reading thread fills more.
CellConverter::CellConverter(unsigned threads, const CellLayout &layout)
    : layout_(layout), threads_(threads), limit_(2 * size_t{threads} + 1) {}

// closing_ is set and the queue emptied under the lock, so every waiting worker wakes and returns;
// clearing workers_ joins the jthreads, after any batch a worker is already converting has
// finished.
CellConverter::~CellConverter() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    workers_.clear(); // joins them
}

void CellConverter::work() {
    for (;;) {
        Job *job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return closing_ || !queue_.empty(); });
            // closing_ is checked before the queue, so a worker stops even while jobs remain
            // queued.
            if (closing_) return;
            job = queue_.front();
            queue_.pop_front();
        }
        // A conversion's exception is kept in the job rather than ending the worker thread;
        // oldest() rethrows it on the reading thread.
        std::exception_ptr failure;
        try {
            job->batch.convert(layout_);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            // done is set under the mutex that oldest() waits with, so its wait cannot miss the
            // change.
            std::lock_guard lock(mutex_);
            job->failure = failure;
            job->done = true;
        }
        converted_.notify_all();
    }
}

// A spare job is reused before a new one is made, and is reset here, so the batches allocated stay
// bounded by those ever in hand.
CellBatch &CellConverter::filling() {
    if (!filling_) {
        if (spare_.empty()) {
            filling_ = std::make_unique<Job>();
        } else {
            filling_ = std::move(spare_.back());
            spare_.pop_back();
        }
        filling_->batch.clear();
        filling_->done = false;
        filling_->failure = nullptr;
    }
    return filling_->batch;
}

// filling() makes sure a job exists, so even an empty batch can be handed over; the workers start
// only on the first submit.
void CellConverter::submit() {
    filling();
    if (workers_.empty())
        for (unsigned t = 0; t < threads_; ++t) workers_.emplace_back([this] { work(); });
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(filling_.get());
    }
    // in_hand_ owns the jobs in the order given, while queue_ holds only pointers to them; this is
    // what lets oldest() return batches in order whatever thread finishes first.
    in_hand_.push_back(std::move(filling_));
    queued_.notify_one();
}

// Must be called only when empty() is false. The batch returned by the previous call goes back to
// spare_ here, which is why a returned batch stays valid only until the next call.
const CellBatch &CellConverter::oldest() {
    if (taken_) spare_.push_back(std::move(taken_));
    Job &job = *in_hand_.front();
    {
        std::unique_lock lock(mutex_);
        converted_.wait(lock, [&] { return job.done; });
    }
    taken_ = std::move(in_hand_.front());
    in_hand_.pop_front();
    if (taken_->failure) std::rethrow_exception(taken_->failure);
    return taken_->batch;
}

const CellBatch &CellConverter::convert_here() {
    CellBatch &batch = filling();
    batch.convert(layout_);
    return batch;
}

} // namespace pcaeig
