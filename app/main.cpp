#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/Runtime.h"

// Headless entry point. Until the game's start-up exists it runs the engine for a number of frames
// of an empty scene and reports what it did.
int main(int argc, char** argv)
{
    int frames = 60;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
        {
            frames = std::atoi(argv[++i]);
        }
        else if (arg == "--version")
        {
            std::cout << QUORVANE_APP_VERSION << '\n';
            return 0;
        }
    }

    Engine::Runtime runtime;
    runtime.GetLoop().SetTargetFrameRate(60);
    const float dt = 1.0f / 60.0f;
    runtime.Step(dt, frames);

    const auto& time = runtime.GetLoop().Time();
    std::cout << "Quorvane " << QUORVANE_APP_VERSION << ": ran " << time.FrameCount << " frames, "
              << time.Time << " s of game time\n";
    return 0;
}
