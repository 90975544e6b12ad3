# The generic state machine and its state interface are header-only: the folder adds no sources.
