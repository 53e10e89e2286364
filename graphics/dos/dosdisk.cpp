/*
 * Drives and the calls that would have reached below the file system. The
 * working folder's file system is drive C:, the only drive there is; its
 * free space is that of statvfs, counted in 512-byte sectors. Reading and
 * writing sectors directly, and staying resident, are refused without
 * touching anything.
 */
#include "dir.h"
#include "dos.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/statvfs.h>

namespace {

constexpr unsigned drive_c = 3, drives = 3;
constexpr unsigned long sector = 512;

bool is_current(unsigned char drive) {
    return drive == 0 || drive == drive_c;
}

unsigned clamp(unsigned long long n) {
    return static_cast<unsigned>(std::min<unsigned long long>(n, UINT_MAX));
}

bool free_space(unsigned char drive, diskfree_t *d) {
    struct statvfs fs {};
    if (!is_current(drive) || statvfs(".", &fs) != 0) return false;
    const unsigned long block = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    d->bytes_per_sector = sector;
    d->sectors_per_cluster = static_cast<unsigned>(std::max(1UL, block / sector));
    const unsigned long long cluster = sector * d->sectors_per_cluster;
    d->total_clusters = clamp(static_cast<unsigned long long>(fs.f_blocks) * block / cluster);
    d->avail_clusters = clamp(static_cast<unsigned long long>(fs.f_bavail) * block / cluster);
    return true;
}

} // namespace

extern "C" {

void getdfree(unsigned char drive, struct dfree *dtable) {
    diskfree_t d{};
    if (!free_space(drive, &d)) {
        dtable->df_sclus = 0xFFFF;
        return;
    }
    dtable->df_avail = d.avail_clusters;
    dtable->df_total = d.total_clusters;
    dtable->df_bsec = d.bytes_per_sector;
    dtable->df_sclus = d.sectors_per_cluster;
}

unsigned _dos_getdiskfree(unsigned char drive, struct diskfree_t *dtable) {
    if (free_space(drive, dtable)) return 0;
    errno = EINVAL;
    return EINVAL;
}

void _dos_getdrive(unsigned *drivep) {
    *drivep = drive_c;
}

void _dos_setdrive(unsigned, unsigned *ndrives) {
    *ndrives = drives;
}

int getdisk(void) {
    return static_cast<int>(drive_c) - 1;
}

int setdisk(int) {
    return static_cast<int>(drives);
}

int absread(int, int, long, void *) {
    errno = EPERM;
    return -1;
}

int abswrite(int, int, long, void *) {
    errno = EPERM;
    return -1;
}

void keep(unsigned char, unsigned) {
    errno = ENOSYS;
}

} // extern "C"
