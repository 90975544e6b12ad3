#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{

// The exception kinds the game raises for broken contracts. Each carries the game's fixed message;
// callers catch them by kind where a Part says an error "is an argument error", "is an invalid
// operation" and so on.

class ArgumentException : public std::invalid_argument
{
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

class ArgumentNullException : public ArgumentException
{
public:
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')")
    {
    }
};

class ArgumentOutOfRangeException : public ArgumentException
{
public:
    explicit ArgumentOutOfRangeException(const std::string& message) : ArgumentException(message) {}
};

// A second entry under a key that must be unique.
class DuplicateKeyException : public ArgumentException
{
public:
    explicit DuplicateKeyException(const std::string& message) : ArgumentException(message) {}
};

class InvalidOperationException : public std::logic_error
{
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

class NotImplementedException : public std::logic_error
{
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

class NotSupportedException : public std::logic_error
{
public:
    explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

class FormatException : public std::runtime_error
{
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

class KeyNotFoundException : public std::runtime_error
{
public:
    explicit KeyNotFoundException(const std::string& message) : std::runtime_error(message) {}
};

// Ends an awaited operation whose cancellation token was cancelled. Not a failure: fire-and-forget
// tasks that end this way are not logged.
class OperationCanceledException : public std::runtime_error
{
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
