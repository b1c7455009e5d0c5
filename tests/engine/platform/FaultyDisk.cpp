/*
 * Puts a thin layer between SQLite and the system's file access so that tests can provoke disk
 * errors. Name registers the layer on first use and returns the name under which a database is
 * opened through it; from then on file calls are forwarded to the system's own file. Set picks one
 * fault for the whole process. A full disk is checked at each write and so also hits files already
 * open, while the read-only fault acts only when a file is opened.
 */
#include "tests/engine/platform/FaultyDisk.h"

#include <sqlite3.h>

#include <atomic>

namespace testing_support {
namespace {

// Atomic, so a test can switch the fault while SQLite works on another thread.
std::atomic<FaultyDisk::Fault> g_fault{FaultyDisk::Fault::None};

// Each file of the faulty VFS is the system VFS's file, placed right behind it.
struct FaultyFile {
  // Must stay the first member: SQLite passes around a pointer to this base, and Real casts it
  // back to the whole struct.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// Fails before touching the real file, so what is on disk stays as it was; reads and the other
// calls go on working.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  if (g_fault == FaultyDisk::Fault::Full) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), offset, p); }

// Filled by position, so the order must match SQLite's struct. Version 3 tells SQLite that the
// entries up to Unfetch are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

sqlite3_vfs* System() {
  static sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
  return system;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* faulty = reinterpret_cast<FaultyFile*>(file);
  // The system's file lives right behind this struct, in the room that szOsFile reserves in Name.
  faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
  // SQLite calls xClose only when this is set, so after a failed open it does not try to close the
  // file.
  faulty->base.pMethods = nullptr;
  // Only a main database opened for writing is affected; journals keep their flags. The create
  // flag goes as well, since it does not combine with read-only.
  if (g_fault == FaultyDisk::Fault::ReadOnlyFiles && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  int rc = System()->xOpen(System(), name, faulty->real, flags, outFlags);
  if (rc == SQLITE_OK) faulty->base.pMethods = &kMethods;
  return rc;
}

}  // namespace

const char* FaultyDisk::Name() {
  static const char* name = [] {
    // Copies the system VFS to inherit its path, time and other functions. It is static because
    // SQLite keeps the pointer after registration.
    static sqlite3_vfs vfs = *System();
    vfs.zName = "faulty-disk";
    vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + System()->szOsFile;
    vfs.xOpen = Open;
    vfs.pNext = nullptr;
    // The 0 keeps this from becoming the default, so databases opened without its name still use
    // the system VFS.
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
  }();
  return name;
}

void FaultyDisk::Set(Fault fault) { g_fault = fault; }

}  // namespace testing_support
