# Sources of the engine's bus module.
