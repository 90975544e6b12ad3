# Sources of the engine's localization module: locales, string tables and their files, the
# start-up locale choice and the localisation system.
list(APPEND ENGINE_SOURCES
  localization/LocaleFile.cpp
  localization/LocaleSelectors.cpp
  localization/LocalizationSystem.cpp
  localization/StringTable.cpp
)
