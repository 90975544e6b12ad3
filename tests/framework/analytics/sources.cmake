# Tests of the framework's analytics folder.
