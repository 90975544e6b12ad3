# Sources of the application state services: focus, pause, screen sleep, reachability, screen
# size and picking.
list(APPEND FRAMEWORK_SOURCES
  app-services/ApplicationFocusHandler.cpp
  app-services/ComponentFocusStateProvider.cpp
  app-services/MobileSleepHandler.cpp
  app-services/NetworkReachabilityService.cpp
  app-services/PauseService.cpp
  app-services/RaycastService.cpp
  app-services/ScreenService.cpp
)
