# The installed tree has the layout of the build tree: bin/, lib/ and share/quarn/.
get_property(plugins GLOBAL PROPERTY QUARN_PLUGINS)
install(TARGETS ${plugins} cmpikit wbemquarni LIBRARY DESTINATION lib)
install(TARGETS quarn-cim quarn-sim RUNTIME DESTINATION bin)

install(DIRECTORY schema ${QUARN_DATA_DIRECTORY}/pegasus ${QUARN_DATA_DIRECTORY}/sfcb DESTINATION share/quarn)
install(FILES ${QUARN_DATA_DIRECTORY}/providers.tsv ${QUARN_DATA_DIRECTORY}/libraries.tsv
              ${QUARN_DATA_DIRECTORY}/smis.toml examples/lab.toml
        DESTINATION share/quarn)
