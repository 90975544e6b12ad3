{
  "Name": "Skeleton/Tint",
  "Properties": {
    "_Color": {"R": 1, "G": 1, "B": 1, "A": 1},
    "_Black": {"R": 0, "G": 0, "B": 0, "A": 1},
    "_Cutoff": 0.1
  }
}
