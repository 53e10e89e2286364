// The current file's data: roots, noise levels, the loadings matrix and
// the variables' names and the rotation of the loadings,
// created zero-filled for nr variables and freed after each diagram.
// The loadings rows share one contiguous block in row order.
#include "eigfile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

int nr = 0;
float *lam = nullptr;
float *lnoise = nullptr;
float **loa = nullptr;
int nrn = 0;
std::vector<std::string> variable_names;
eig_rotation loadings_rotation;

namespace {

template <typename T> T *zeroed(size_t count, const char *what) {
    void *block = std::calloc(count, sizeof(T));
    if (!block) throw eig_alloc_failure{what};
    return static_cast<T *>(block);
}

// The matrix of a file of a thousand variables is megabytes. In memory
// aligned and marked for huge pages its first touches cost a handful of
// page faults instead of thousands; where the system has no huge pages the
// advice is ignored and the block is plain memory. Freed with free.
float *zeroed_matrix(size_t count) {
    constexpr size_t kHugePage = size_t{2} << 20;
    const size_t bytes = count * sizeof(float);
    if (bytes < kHugePage) return zeroed<float>(count, "loa[0]");
    const size_t whole_pages = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *block = std::aligned_alloc(kHugePage, whole_pages);
    if (!block) throw eig_alloc_failure{"loa[0]"};
    madvise(block, whole_pages, MADV_HUGEPAGE);
    std::memset(block, 0, bytes);
    return static_cast<float *>(block);
}

} // namespace

void allocate(int n) {
    // The readers never ask for fewer than one variable; one row keeps the
    // first row pointer inside its array even if someone did.
    const size_t rows = n > 0 ? static_cast<size_t>(n) : 1;
    loa = zeroed<float *>(rows, "loa");
    loa[0] = zeroed_matrix(rows * rows);
    for (size_t j = 1; j < rows; ++j) loa[j] = loa[0] + j * rows;
    lam = zeroed<float>(rows, "lam");
    lnoise = zeroed<float>(rows, "lnoise");
}

void deallocate() {
    std::free(lnoise);
    std::free(lam);
    if (loa) std::free(loa[0]);
    std::free(loa);
    lnoise = lam = nullptr;
    loa = nullptr;
    std::vector<std::string>().swap(variable_names);
    loadings_rotation = {};
}

long count_not_finite() {
    auto in = [](const float *values, size_t count) {
        long odd = 0;
        for (size_t i = 0; i < count; ++i) odd += !std::isfinite(values[i]);
        return odd;
    };
    const size_t n = nr > 0 ? static_cast<size_t>(nr) : 0;
    return n == 0 ? 0 : in(lam, n) + in(lnoise, n) + in(loa[0], n * n);
}
