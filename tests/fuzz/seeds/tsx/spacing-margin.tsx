<?xml version="1.0" encoding="UTF-8"?>
<tileset name="terrain" tilewidth="27" tileheight="27" spacing="1" margin="2">
 <image source="../pictures/TileMap_5.png" width="250" height="140"/>
</tileset>
