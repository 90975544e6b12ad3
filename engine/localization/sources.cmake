# Sources of the engine's localization module.
