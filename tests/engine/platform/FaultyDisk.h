#pragma once

namespace testing_support {

// An SQLite VFS over the system's own whose disk can be made to refuse writes, as a real
// device does: a store file the game may not write (the system opens it read-only, as it does
// for a file without write permission, which tests running as root cannot make with chmod),
// or a full disk (every write fails with "database or disk is full").
class FaultyDisk {
 public:
  enum class Fault { None, ReadOnlyFiles, Full };

  // The VFS name to open a store through; registered on first use.
  static const char* Name();
  static void Set(Fault fault);
};

// Sets a fault for as long as it lives.
class DiskFault {
 public:
  explicit DiskFault(FaultyDisk::Fault fault) { FaultyDisk::Set(fault); }
  ~DiskFault() { FaultyDisk::Set(FaultyDisk::Fault::None); }
  DiskFault(const DiskFault&) = delete;
  DiskFault& operator=(const DiskFault&) = delete;
};

}  // namespace testing_support
