# Sources of the framework's platform folder.
