# Sources of the framework's analytics folder.
