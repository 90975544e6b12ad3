#pragma once

#include "engine/audio/AudioMixer.h"
#include "framework/audio/AudioService.h"
#include "game/data/RuntimeProjectSettings.h"

namespace Quorvane::Services
{

// The audio service's output groups in the authored mixer, found by the names the project
// settings give them, so that every sound and the music go through the groups whose volumes the
// sound and music switches set. Throws InvalidOperationException "The audio mixer has no group
// '<name>'" when the mixer lacks one.
Core::Audio::AudioService::Settings RouteToMixer(const Engine::Audio::AudioMixer& mixer,
                                                 const Settings::AudioSettings& groups);

}  // namespace Quorvane::Services
