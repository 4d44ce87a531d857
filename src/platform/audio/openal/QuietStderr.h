#pragma once
// Sends whatever is written to the process's stderr to /dev/null while it lives, and puts
// stderr back when it goes. For calls into C libraries that print on their own.
namespace rp {

class QuietStderr {
 public:
  explicit QuietStderr(bool active);
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace rp
