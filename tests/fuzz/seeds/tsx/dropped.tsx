<?xml version="1.0" encoding="UTF-8"?>
<tileset name="keyed" tilewidth="27" tileheight="27" tilecount="4" columns="2">
 <tileoffset x="0" y="4"/>
 <image source="Keyed.png" trans="ff00ff" width="54" height="54"/>
 <tile id="1"><animation><frame tileid="1" duration="100"/><frame tileid="2" duration="100"/></animation></tile>
 <tile id="3"><image source="Tree.png" width="27" height="54"/></tile>
</tileset>
