# Tests of the framework's windows folder.
