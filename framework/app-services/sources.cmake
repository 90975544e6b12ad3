# Sources of the framework's app-services folder.
