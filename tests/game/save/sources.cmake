# Tests of the save document and its records, the game's save service, scene serialisation and migrations.
list(APPEND GAME_TEST_SOURCES
  save/SaveDocumentTests.cpp
  save/SaveRecordsTests.cpp
  save/SceneSerializationTests.cpp
)
