<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="terrain" tilewidth="27" tileheight="27" tilecount="360" columns="18">
 <image source="TileMap_3.png" width="486" height="540"/>
</tileset>
