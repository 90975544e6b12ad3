#pragma once

#include <memory>
#include <string>

namespace Engine::Audio
{

// A sound asset as the headless backend knows it: a name and a length. Clips are shared and
// read-only once handed out; they are compared by identity (the same AudioClipPtr), so two
// references to one loaded clip are equal and two clips that merely share a name are not.
struct AudioClip
{
    std::string Name;
    // Seconds of audio at normal pitch; a length of 0 or less plays for a single frame.
    float Length = 0.0f;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine::Audio

namespace Engine::Data
{

template <class T>
struct JsonCodec;

// A clip held by a content or data-asset member is authored as a reference to its asset,
// {"$asset": "Sounds/tap.wav"}; the binding is defined in engine/content/References.h. Declared
// here so that no member of this type can be bound as a plain shared record by mistake.
template <>
struct JsonCodec<Audio::AudioClipPtr>;

}  // namespace Engine::Data
