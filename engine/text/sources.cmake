# Sources of the engine's text module.
