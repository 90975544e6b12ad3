# The asset handles are templates; this folder has no compiled sources yet.
list(APPEND FRAMEWORK_SOURCES
)
