# Sources of the framework's windows folder.
