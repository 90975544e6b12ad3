# Sources of the engine's assets module: the content catalogue, typed assets, reference-counted
# loads, dependency downloads, scene loading and the content validator.
list(APPEND ENGINE_SOURCES
  assets/AssetCatalogue.cpp
  assets/AssetLoader.cpp
  assets/AssetOperation.cpp
  assets/AssetStore.cpp
  assets/AssetSystem.cpp
  assets/AssetTypes.cpp
  assets/ContentStorage.cpp
  assets/ContentValidator.cpp
)
