{
  "Name": "Sprites/FogOfWar"
}
