#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvane::Common
{

// An application version of the form major.minor.patch, compared number by number.
class GameVersion
{
public:
    // Parses "major.minor.patch": missing parts are 0, parts after the third are ignored. Throws
    // Engine::FormatException when a present part (an empty one included) is not a decimal 32-bit
    // number, so "1.2.0-beta", "" and "1..2" fail.
    explicit GameVersion(std::string_view version);
    GameVersion(std::int32_t a, std::int32_t b, std::int32_t c) : _version{a, b, c} {}

    // The version this build of the game carries, as the build stamped it in: "major.minor.patch",
    // whole numbers only. The game's platform gives it to the application.
    static const char* BuildVersion();
    // The build's own version (the one the bootstrap stores in the save), parsed.
    static GameVersion Current();

    // 1, 0 or -1 as this version is later, equal or earlier. Throws Engine::ArgumentException
    // "Object is not a GameVersion" for none.
    std::int32_t CompareTo(const GameVersion* obj) const;
    std::int32_t CompareTo(const GameVersion& obj) const { return CompareTo(&obj); }

    std::int32_t Major() const { return _version[0]; }
    std::int32_t Minor() const { return _version[1]; }
    std::int32_t Patch() const { return _version[2]; }
    // "major.minor.patch".
    std::string ToString() const;

    friend bool operator>=(const GameVersion& a, const GameVersion& b) { return a.CompareTo(b) >= 0; }
    friend bool operator<=(const GameVersion& a, const GameVersion& b) { return a.CompareTo(b) <= 0; }
    bool operator==(const GameVersion&) const = default;

private:
    std::array<std::int32_t, 3> _version{};
};

// The version a save was last used with, for the start-up paths that must not stop on a bad text:
// an unparseable text is logged (tag "GameVersion") and read as 0.0.0.
GameVersion ParseStoredVersionOrZero(std::string_view version);

}  // namespace Quorvane::Common
