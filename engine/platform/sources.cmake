# Sources of the engine's platform module.
