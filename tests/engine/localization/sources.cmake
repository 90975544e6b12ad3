# Tests of the engine's localization module.
