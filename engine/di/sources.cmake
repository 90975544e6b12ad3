# Sources of the engine's di module.
