#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Content
{

// One fault in authored content: the file (its address), where in it (member names joined by ".",
// array positions as "[i]", as in "objects[0].children[2].components[1].Speed"; empty for the
// file as a whole) and what is wrong.
struct ContentError
{
    std::string File;
    std::string Path;
    std::string Message;

    // "file at path: message", or "file: message" without a path.
    std::string ToString() const;

    friend bool operator==(const ContentError&, const ContentError&) = default;
};

// Content that cannot be turned into objects or assets. Carries every error that was found; its
// message is the first one, with the count of the others.
class ContentException : public std::runtime_error
{
public:
    explicit ContentException(std::vector<ContentError> errors);

    const std::vector<ContentError>& Errors() const { return _errors; }

private:
    std::vector<ContentError> _errors;
};

}  // namespace Engine::Content
