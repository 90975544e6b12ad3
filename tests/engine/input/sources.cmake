# Tests of the engine's input module.
