# Tests of the framework's effects folder.
