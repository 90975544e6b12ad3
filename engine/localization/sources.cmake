# Sources of the engine's localization module: locales, string tables and their files, the
# start-up locale choice, the localisation system and its loader from content, and the components
# that show localized texts and sprites.
list(APPEND ENGINE_SOURCES
  localization/ContentStringTableLoader.cpp
  localization/LocaleFile.cpp
  localization/LocaleSelectors.cpp
  localization/LocalizationSystem.cpp
  localization/LocalizedSprite.cpp
  localization/LocalizedText.cpp
  localization/StringTable.cpp
)
