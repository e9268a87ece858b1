#pragma once
// Error kinds raised by the layer. Their messages follow the wording a brewer
// would see in the standard error box; the class tells tests which cause it was.
#include <cerrno>
#include <stdexcept>
#include <string>

namespace qv {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is no number or no integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a list, e.g. a line that a file does not have.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened, read, written or created.
class EInOutError : public Exception {
public:
    EInOutError(const std::string& message, int code) : Exception(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Something other than a regular file (a FIFO, a device, a folder) where a file is expected.
// Refused instead of opened, so that it can never block the program.
class ENotAFile : public EInOutError {
public:
    explicit ENotAFile(const std::string& message) : EInOutError(message, EINVAL) {}
};

// A picture file that is missing or cannot be decoded.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

}  // namespace qv
