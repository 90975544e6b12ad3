# Sources of the engine's bus module. The bus is header-only (MessageBroker.h, BusOptions.h).
