# Tests of the framework's platform folder.
