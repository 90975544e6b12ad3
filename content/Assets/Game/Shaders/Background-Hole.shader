{
  "Name": "Sprites/BackgroundHole",
  "Properties": {
    "_Color": {"R": 1, "G": 1, "B": 1, "A": 1},
    "_Width": 0,
    "_Height": 0,
    "_Hole1": {"X": 0.5, "Y": 0.5, "Z": 0, "W": 0}
  }
}
