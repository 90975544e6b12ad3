# Sources of the save service and its storage, and of the trusted wall clock.
list(APPEND FRAMEWORK_SOURCES
  services/PreferencesStorage.cpp
  services/SaveService.cpp
  services/SaveTransaction.cpp
  services/TrustedTimeService.cpp
)
