# Sources of the framework's windows folder.
list(APPEND FRAMEWORK_SOURCES
  windows/UIWindowBase.cpp
  windows/WindowManager.cpp
)
