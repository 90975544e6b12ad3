# Tests of the framework's audio folder.
