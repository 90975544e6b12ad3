#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/assets/ContentStorage.h"
#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameStateManager.h"
#include "game/scopes/GameplayScope.h"
#include "game/start-up/GameApplication.h"
#include "game/start-up/GameLoader.h"
#include "game/start-up/GamePlatform.h"

namespace
{

struct Options
{
    int Frames = 600;
    // Stop once this scene is reached; empty: run all frames.
    std::string Until;
    std::filesystem::path DataFolder;
    std::filesystem::path ContentFolder = QUORVANE_CONTENT_DIR;
};

std::filesystem::path DefaultDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0')
    {
        return std::filesystem::path(data) / "quorvane";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    {
        return std::filesystem::path(home) / ".local" / "share" / "quorvane";
    }
    return std::filesystem::current_path() / "quorvane-data";
}

void PrintUsage()
{
    std::cout
        << "Usage: quorvane [--frames N] [--until SCENE] [--data FOLDER] [--content FOLDER] [--version]\n"
           "Runs the game headless at 60 frames per second and reports each scene it reaches,\n"
           "the loader's progress and each state the level reaches; stops after N frames (600) or\n"
           "once SCENE is reached.\n";
}

// Follows the start-up screen for the loop: looked for across the scenes only until it is found,
// held from then on, and given up for good once it is gone, or once the loader scene was left
// without one, so that the frames after start-up do not search every object.
class LoaderWatch
{
public:
    // The screen's text while it is up; empty otherwise. `activeScene` is the active scene's name.
    std::string Text(Engine::SceneManager& scenes, std::string_view activeScene)
    {
        if (_done)
        {
            return {};
        }
        if (!_screen)
        {
            if (_found || (_inLoader && activeScene != Quorvane::GameApplication::LoaderSceneName))
            {
                _done = true;
                return {};
            }
            _inLoader = _inLoader || activeScene == Quorvane::GameApplication::LoaderSceneName;
            _screen = scenes.FindObjectOfType<Quorvane::Services::GameLoaderScreen>(true);
            _found = static_cast<bool>(_screen);
        }
        const Quorvane::Services::GameLoaderScreen* screen = _screen.Get();
        const Engine::UI::TextLabel* label = screen != nullptr ? screen->GetProgressLabel() : nullptr;
        return label != nullptr ? label->GetText() : std::string();
    }

private:
    Engine::Ref<Quorvane::Services::GameLoaderScreen> _screen;
    bool _found = false;
    bool _inLoader = false;
    bool _done = false;
};

// The state of the loaded core level, read from its scope. The scope is looked for only in the
// frame a scene becomes active and the frame after (a level scope builds as its scene loads), so
// the frames in between search nothing.
class LevelStateWatch
{
public:
    // The level's state when it changed since the last call; empty otherwise. `sceneChanged` tells
    // that a new scene became active this frame.
    std::string Changed(Engine::SceneManager& scenes, bool sceneChanged)
    {
        if (sceneChanged)
        {
            _level = nullptr;
            _searchesLeft = 2;
            _state.clear();
        }
        if (!_level && _searchesLeft > 0)
        {
            --_searchesLeft;
            _level = scenes.FindObjectOfType<Quorvane::Scopes::GameplayScope>(true);
        }
        const Quorvane::Scopes::GameplayScope* level = _level.Get();
        if (level == nullptr || !level->IsBuilt())
        {
            return {};
        }
        const std::string state = Quorvane::Services::ToString(
            level->Resolver()->Resolve<Quorvane::Services::GameStateManager>()->GetState());
        if (state == _state)
        {
            return {};
        }
        _state = state;
        return state;
    }

private:
    Engine::Ref<Quorvane::Scopes::GameplayScope> _level;
    int _searchesLeft = 0;
    std::string _state;
};

// Builds the platform beside the runtime, runs the game on it and reports what the player would
// see change; the exit code of the program.
int RunGame(const Options& options)
{
    Engine::Runtime runtime;
    Quorvane::GamePlatform platform(runtime, options.DataFolder,
                                    std::make_shared<Engine::Assets::ContentFolder>(options.ContentFolder));
    Quorvane::GameApplication game(platform);

    Engine::SceneManager& scenes = runtime.GetSceneManager();
    std::string scene;
    std::string loader;
    LoaderWatch loaderWatch;
    LevelStateWatch levelWatch;
    int ran = 0;
    const bool finished =
        game.Run(options.Frames,
                 [&](int frame)
                 {
                     ran = frame;
                     if (const std::string text = loaderWatch.Text(scenes, scenes.GetActiveScene().GetName());
                         !text.empty() && text != loader)
                     {
                         loader = text;
                         std::cout << "frame " << frame << ": loader " << loader << '\n';
                     }
                     const std::string& active = scenes.GetActiveScene().GetName();
                     const bool sceneChanged = active != scene;
                     if (sceneChanged)
                     {
                         scene = active;
                         std::cout << "frame " << frame << ": scene " << scene << '\n';
                     }
                     if (const std::string state = levelWatch.Changed(scenes, sceneChanged); !state.empty())
                     {
                         std::cout << "frame " << frame << ": level state " << state << '\n';
                     }
                     return !sceneChanged || scene != options.Until;
                 });
    if (!finished)
    {
        return 1;
    }
    std::cout << "Quorvane " << QUORVANE_APP_VERSION << ": ran " << ran << " frames, in scene " << scene
              << '\n';
    return 0;
}

}  // namespace

// Headless entry point: builds the game's platform, starts the game (the root scope, then the
// loader scene) and steps it frame by frame, reporting what the player would see change.
int main(int argc, char** argv)
{
    Options options;
    options.DataFolder = DefaultDataFolder();
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue)
        {
            options.Frames = std::atoi(argv[++i]);
        }
        else if (arg == "--until" && hasValue)
        {
            options.Until = argv[++i];
        }
        else if (arg == "--data" && hasValue)
        {
            options.DataFolder = argv[++i];
        }
        else if (arg == "--content" && hasValue)
        {
            options.ContentFolder = argv[++i];
        }
        else if (arg == "--version")
        {
            std::cout << QUORVANE_APP_VERSION << '\n';
            return 0;
        }
        else
        {
            PrintUsage();
            return arg == "--help" ? 0 : 2;
        }
    }

    try
    {
        return RunGame(options);
    }
    catch (const std::exception& error)
    {
        // The run ends its own errors (GameApplication::Run); what reaches here is the platform
        // failing to stand up, before there is any save to write.
        Engine::Log::Error(std::string("The game could not be set up: ") + error.what());
        return 1;
    }
}
