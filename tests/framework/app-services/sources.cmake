# Tests of the framework's app-services folder.
