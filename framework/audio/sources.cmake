# Sources of the framework's audio folder.
