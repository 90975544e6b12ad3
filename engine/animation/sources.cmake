# Sources of the engine's animation module.
