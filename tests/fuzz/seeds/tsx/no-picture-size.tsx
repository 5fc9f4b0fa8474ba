<?xml version="1.0" encoding="UTF-8"?>
<tileset name="terrain" tilewidth="27" tileheight="27">
 <image source="pictures/TileMap_1.png"/>
</tileset>
