# Sources of the framework's effects folder.
