# The interface's fonts, copied from Debian's packages with their licences.

file(REMOVE_RECURSE ${QUORREL_GENERATED}/fonts/licences)

function(quorrel_pack_fonts package)
    set(folder ${QUORREL_GENERATED}/fonts)
    configure_file(/usr/share/doc/${package}/copyright ${QUORREL_GENERATED}/licences/${package}.txt COPYONLY)
    foreach(font ${ARGN})
        cmake_path(GET font FILENAME name)
        configure_file(/usr/share/fonts/${font} ${folder}/${name} COPYONLY)
    endforeach()
endfunction()

quorrel_pack_fonts(fonts-bebas-neue opentype/bebas-neue/BebasNeue-Bold.otf)
quorrel_pack_fonts(fonts-roboto-unhinted truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
                   truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf)
quorrel_pack_fonts(fonts-wqy-microhei truetype/wqy/wqy-microhei.ttc)
quorrel_pack_fonts(fonts-dejavu-core truetype/dejavu/DejaVuSans.ttf)
quorrel_pack_fonts(fonts-material-design-icons-iconfont
                   truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
