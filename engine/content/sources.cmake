# Sources of the engine's content module.
