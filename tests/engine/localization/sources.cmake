# Tests of the engine's localization module.
list(APPEND ENGINE_TEST_SOURCES
  localization/LocaleFileTests.cpp
  localization/LocalizationSystemTests.cpp
  localization/LocalizedComponentsTests.cpp
)
