# Sources of the engine's physics module.
