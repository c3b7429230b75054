<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AllServersSender</name>
    <message>
        <source>To all servers</source>
        <translation>A tutti i server</translation>
    </message>
    <message>
        <source>Send cmd and Console say go to every saved server (%1) while this is on. Turn it on?</source>
        <translation>Finché è attivo, Invia cmd e Di&apos; in console vanno a ogni server salvato (%1). Attivarlo?</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Nessuna risposta</translation>
    </message>
    <message>
        <source>Said</source>
        <translation>Detto</translation>
    </message>
</context>
<context>
    <name>BanList</name>
    <message>
        <source>the server lists no such ban now</source>
        <translation>il server ora non elenca questo ban</translation>
    </message>
</context>
<context>
    <name>BanListWindow</name>
    <message>
        <source>Ban list</source>
        <translation>Elenco dei ban</translation>
    </message>
    <message>
        <source>The addresses the server keeps out, as it lists them</source>
        <translation>Gli indirizzi che il server tiene fuori, come li elenca</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Ask the server for its ban list again</source>
        <translation>Chiedi di nuovo al server il suo elenco dei ban</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Let the selected address in again, after a confirmation</source>
        <translation>Lascia entrare di nuovo l&apos;indirizzo scelto, dopo una conferma</translation>
    </message>
    <message>
        <source>Remove…</source>
        <translation>Rimuovi…</translation>
    </message>
    <message>
        <source>Put the window away</source>
        <translation>Metti via la finestra</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>The server bans no address.</source>
        <translation>Il server non banna nessun indirizzo.</translation>
    </message>
    <message>
        <source>1 address banned.</source>
        <translation>1 indirizzo bannato.</translation>
    </message>
    <message>
        <source>%1 addresses banned.</source>
        <translation>%1 indirizzi bannati.</translation>
    </message>
    <message>
        <source>Reading the ban list…</source>
        <translation>Lettura dell&apos;elenco dei ban…</translation>
    </message>
    <message>
        <source>Remove ban</source>
        <translation>Rimuovi ban</translation>
    </message>
    <message>
        <source>Let %1 in again?</source>
        <translation>Lasciare entrare di nuovo %1?</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Removing the ban on %1…</source>
        <translation>Rimozione del ban su %1…</translation>
    </message>
    <message>
        <source>Removed the ban on %1.</source>
        <translation>Ban su %1 rimosso.</translation>
    </message>
</context>
<context>
    <name>BarServers</name>
    <message>
        <source>Servers…</source>
        <translation>Server…</translation>
    </message>
    <message>
        <source>Save server…</source>
        <translation>Salva server…</translation>
    </message>
    <message>
        <source>Forget server</source>
        <translation>Dimentica server</translation>
    </message>
    <message>
        <source>Players…</source>
        <translation>Giocatori…</translation>
    </message>
</context>
<context>
    <name>ChatLine</name>
    <message>
        <source>A line cannot hold a double quote.</source>
        <translation>Una riga non può contenere le virgolette doppie.</translation>
    </message>
    <message>
        <source>A line cannot hold a control character.</source>
        <translation>Una riga non può contenere un carattere di controllo.</translation>
    </message>
    <message>
        <source>A line can only hold Latin-1 characters.</source>
        <translation>Una riga può contenere solo caratteri Latin-1.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: ravlo [--help | --version] [Qt options]

Opens the bar that controls a dedicated Call of Duty server over its remote
console. The server, the port and the map lists live in &quot;ravlo.ini&quot;: beside
the program for a portable copy (a ravlo.ini there that can be written) and a
build tree, in the user&apos;s configuration folder (~/.config/ravlo/ravlo.ini) for
an installed copy. The password is kept in the system&apos;s credential store.

  -h, -?, --help  print this help and exit
  -v, --version   print the version and exit

Qt&apos;s own options are taken as every Qt program takes them, with one dash or
two: -platform NAME, -style NAME, -stylesheet FILE, -reverse and the others.

ravlo-cli sends remote commands from scripts; see ravlo-cli --help.
</source>
        <extracomment>The option names, ravlo.ini, ~/.config/ravlo/ravlo.ini and ravlo-cli stay as they are.</extracomment>
        <translation>Uso: ravlo [--help | --version] [opzioni di Qt]

Apre la barra che controlla un server dedicato di Call of Duty tramite la sua
console remota. Il server, la porta e gli elenchi delle mappe stanno in
&quot;ravlo.ini&quot;: accanto al programma per una copia portatile (se lì c&apos;è un
ravlo.ini scrivibile) e in un albero di compilazione, nella cartella di
configurazione dell&apos;utente (~/.config/ravlo/ravlo.ini) per una copia
installata. La password è custodita nel portachiavi del sistema.

  -h, -?, --help  mostra questo aiuto ed esce
  -v, --version   mostra la versione ed esce

Le opzioni proprie di Qt si accettano come in ogni programma Qt, con uno o due
trattini: -platform NOME, -style NOME, -stylesheet FILE, -reverse e le altre.

ravlo-cli invia comandi remoti dagli script; vedi ravlo-cli --help.
</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>argomento inatteso: %1</translation>
    </message>
</context>
<context>
    <name>ConfirmBox</name>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Non chiedere più</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Commands / Console Say</source>
        <translation>Comandi / Messaggio dalla console</translation>
    </message>
    <message>
        <source>Send the command to the server and show its answer</source>
        <translation>Invia il comando al server e mostra la sua risposta</translation>
    </message>
    <message>
        <source>Send cmd</source>
        <translation>Invia cmd</translation>
    </message>
    <message>
        <source>Send the text to all players as a chat message</source>
        <translation>Invia il testo a tutti i giocatori come messaggio in chat</translation>
    </message>
    <message>
        <source>Console say</source>
        <translation>Di&apos; in console</translation>
    </message>
    <message>
        <source>Command or chat message</source>
        <translation>Comando o messaggio in chat</translation>
    </message>
    <message>
        <source>Command or chat message; Enter sends it as chat, Up and Down recall earlier ones</source>
        <translation>Comando o messaggio in chat; Invio lo manda in chat, Su e Giù richiamano i precedenti</translation>
    </message>
    <message>
        <source> [ Players ] </source>
        <translation> [ Giocatori ] </translation>
    </message>
    <message>
        <source>Kick</source>
        <translation>Espelli</translation>
    </message>
    <message>
        <source>Kick the selected player</source>
        <translation>Espelli il giocatore scelto</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Dump player information</source>
        <translation>Informazioni sul giocatore</translation>
    </message>
    <message>
        <source>Show the selected player&apos;s information</source>
        <translation>Mostra le informazioni del giocatore scelto</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Ban</source>
        <translation>Ban</translation>
    </message>
    <message>
        <source>Ban the selected player</source>
        <translation>Banna il giocatore scelto</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Temporary ban</source>
        <translation>Ban temporaneo</translation>
    </message>
    <message>
        <source>Temporary ban of the selected player</source>
        <translation>Ban temporaneo del giocatore scelto</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Anti-cheat screenshot of the selected player</source>
        <translation>Screenshot anti-cheat del giocatore scelto</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Screenshots of all players</source>
        <translation>Screenshot di tutti i giocatori</translation>
    </message>
    <message>
        <source>Anti-cheat screenshots of all players</source>
        <translation>Screenshot anti-cheat di tutti i giocatori</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Giocatori</translation>
    </message>
    <message>
        <source>Players on the server; a double click shows a player&apos;s information</source>
        <translation>Giocatori sul server; un doppio clic mostra le informazioni di un giocatore</translation>
    </message>
    <message>
        <source>Nick</source>
        <translation>Nick</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>PB_Client</source>
        <translation>PB_Client</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punti</translation>
    </message>
    <message>
        <source>Ask the server for its player list</source>
        <translation>Chiedi al server l&apos;elenco dei giocatori</translation>
    </message>
    <message>
        <source>Get players</source>
        <translation>Leggi giocatori</translation>
    </message>
    <message>
        <source>Server answers</source>
        <translation>Risposte del server</translation>
    </message>
    <message>
        <source>The server&apos;s answers</source>
        <translation>Le risposte del server</translation>
    </message>
    <message>
        <source>Chat lines said to all players in turn, at a set interval</source>
        <translation>Frasi dette a tutti i giocatori a turno, a intervalli fissi</translation>
    </message>
    <message>
        <source>Messages…</source>
        <translation>Messaggi…</translation>
    </message>
    <message>
        <source>Warn, then kick, players whose ping stays out of range</source>
        <translation>Avvisa, poi espelli, i giocatori il cui ping resta fuori dai limiti</translation>
    </message>
    <message>
        <source>Ping watch…</source>
        <translation>Controllo ping…</translation>
    </message>
    <message>
        <source>The addresses the server keeps out; one can be let in again</source>
        <translation>Gli indirizzi che il server tiene fuori; uno può essere riammesso</translation>
    </message>
    <message>
        <source>Bans…</source>
        <translation>Ban…</translation>
    </message>
    <message>
        <source>Action log</source>
        <translation>Registro delle azioni</translation>
    </message>
    <message>
        <source>Kicks and bans of this run; every one is also kept in actions.log</source>
        <translation>Espulsioni e ban di questa sessione; ognuno è tenuto anche in actions.log</translation>
    </message>
    <message>
        <source>Close the console</source>
        <translation>Chiudi la console</translation>
    </message>
    <message>
        <source>Put the console away; its contents stay</source>
        <translation>Metti via la console; il suo contenuto resta</translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation>CHIUDI</translation>
    </message>
    <message>
        <source>Player history</source>
        <translation>Storico dei giocatori</translation>
    </message>
    <message>
        <source>The player history of every server: who is on which server, under which names, and what was done to them</source>
        <translation>Lo storico dei giocatori di ogni server: chi è su quale server, con quali nomi, e che cosa gli è stato fatto</translation>
    </message>
    <message>
        <source>Send cmd and Console say go to every saved server, each answer under its name</source>
        <translation>Send cmd e Console say vanno a ogni server salvato, ogni risposta sotto il suo nome</translation>
    </message>
    <message>
        <source>To all servers</source>
        <translation>A tutti i server</translation>
    </message>
    <message>
        <source>Players…</source>
        <translation>Giocatori…</translation>
    </message>
    <message>
        <source>No answer from %1</source>
        <translation>Nessuna risposta da %1</translation>
    </message>
    <message>
        <source>Console - %1</source>
        <translation>Console - %1</translation>
    </message>
    <message>
        <source>Select a player in the table first.</source>
        <translation>Prima scegli un giocatore nella tabella.</translation>
    </message>
    <message>
        <source>Messages: on</source>
        <translation>Messaggi: attivi</translation>
    </message>
    <message>
        <source>Ping watch: on</source>
        <translation>Controllo ping: attivo</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source> Errore</source>
        <translation> Errore</translation>
    </message>
    <message>
        <source>Errore</source>
        <translation>Errore</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>the port is not a whole number from 1 to 65535</source>
        <translation>la porta non è un numero intero da 1 a 65535</translation>
    </message>
    <message>
        <source>the host field is empty</source>
        <translation>il campo host è vuoto</translation>
    </message>
    <message>
        <source>the host name was not found</source>
        <translation>il nome host non è stato trovato</translation>
    </message>
    <message>
        <source>the host has no IPv4 address</source>
        <translation>l&apos;host non ha un indirizzo IPv4</translation>
    </message>
    <message>
        <source>the system refused to open the channels</source>
        <translation>il sistema ha rifiutato di aprire i canali</translation>
    </message>
    <message>
        <source>the server refused the password</source>
        <translation>il server ha rifiutato la password</translation>
    </message>
    <message>
        <source>the server has no remote-console password set</source>
        <translation>il server non ha una password per la console remota</translation>
    </message>
</context>
<context>
    <name>GameProfile</name>
    <message>
        <source>this server&apos;s engine cannot take a password with a space</source>
        <translation>il motore di questo server non accetta una password con uno spazio</translation>
    </message>
    <message>
        <source>Death Match</source>
        <translation>Deathmatch</translation>
    </message>
    <message>
        <source>Team Death Match</source>
        <translation>Deathmatch a squadre</translation>
    </message>
    <message>
        <source>Retrieval</source>
        <translation>Recupero</translation>
    </message>
    <message>
        <source>Behind Enemy Lines</source>
        <translation>Dietro le linee nemiche</translation>
    </message>
    <message>
        <source>Search &amp; Destroy</source>
        <translation>Cerca e distruggi</translation>
    </message>
    <message>
        <source>HeadQuarters</source>
        <translation>Quartier generale</translation>
    </message>
    <message>
        <source>0 - OFF</source>
        <translation>0 - NO</translation>
    </message>
    <message>
        <source>1 - ON</source>
        <translation>1 - SÌ</translation>
    </message>
    <message>
        <source>2 - Reflective</source>
        <translation>2 - Riflesso</translation>
    </message>
    <message>
        <source>3 - Shared</source>
        <translation>3 - Condiviso</translation>
    </message>
    <message>
        <source>1 - within 1 player</source>
        <translation>1 - entro 1 giocatore</translation>
    </message>
    <message>
        <source>2 - whitin 2 player</source>
        <translation>2 - entro 2 giocatori</translation>
    </message>
    <message>
        <source>3 - within 3 player</source>
        <translation>3 - entro 3 giocatori</translation>
    </message>
    <message>
        <source>Free For All</source>
        <translation>Tutti contro tutti</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>Torneo</translation>
    </message>
    <message>
        <source>Team Deathmatch</source>
        <translation>Deathmatch a squadre</translation>
    </message>
    <message>
        <source>Capture the Flag</source>
        <translation>Cattura la bandiera</translation>
    </message>
    <message>
        <source>One Flag CTF</source>
        <translation>Cattura la bandiera unica</translation>
    </message>
    <message>
        <source>Overload</source>
        <translation>Sovraccarico</translation>
    </message>
    <message>
        <source>Harvester</source>
        <translation>Mietitore</translation>
    </message>
    <message>
        <source>Elimination</source>
        <translation>Eliminazione</translation>
    </message>
    <message>
        <source>CTF Elimination</source>
        <translation>Cattura la bandiera a eliminazione</translation>
    </message>
    <message>
        <source>Last Man Standing</source>
        <translation>Ultimo sopravvissuto</translation>
    </message>
    <message>
        <source>Double Domination</source>
        <translation>Doppio dominio</translation>
    </message>
    <message>
        <source>Domination</source>
        <translation>Dominio</translation>
    </message>
    <message>
        <source>This game has no kill cam</source>
        <translation>Questo gioco non ha la kill cam</translation>
    </message>
    <message>
        <source>This game has no free look for the dead</source>
        <translation>In questo gioco i morti non possono guardarsi intorno liberamente</translation>
    </message>
    <message>
        <source>This game has no setting for spectating the enemy</source>
        <translation>Questo gioco non ha un&apos;impostazione per osservare il nemico</translation>
    </message>
    <message>
        <source>Time limit (minutes)</source>
        <translation>Limite di tempo (minuti)</translation>
    </message>
    <message>
        <source>Frag limit</source>
        <translation>Limite di uccisioni</translation>
    </message>
    <message>
        <source>Capture limit</source>
        <translation>Limite di catture</translation>
    </message>
    <message>
        <source>This game has no ban list the program can read</source>
        <translation>Questo gioco non ha un elenco dei ban che il programma possa leggere</translation>
    </message>
    <message>
        <source>This game has no temporary bans and no anti-cheat screenshots</source>
        <translation>Questo gioco non ha ban temporanei né screenshot anti-cheat</translation>
    </message>
</context>
<context>
    <name>GameTypeDialog</name>
    <message>
        <source> Set Game Type</source>
        <translation> Tipo di gioco</translation>
    </message>
    <message>
        <source>Game types</source>
        <translation>Tipi di gioco</translation>
    </message>
    <message>
        <source>Game types of the server</source>
        <translation>Tipi di gioco del server</translation>
    </message>
    <message>
        <source>Change to the selected game type</source>
        <translation>Passa al tipo di gioco scelto</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Keep the current game type</source>
        <translation>Tieni il tipo di gioco attuale</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>HistoryPlace</name>
    <message>
        <source>[History] Database wants postgresql://HOST:PORT/NAME (its password in the credential store), or nothing for the local file</source>
        <translation>[History] Database vuole postgresql://HOST:PORT/NOME (con la password nel portachiavi) o niente per il file locale</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>the file is locked by another program</source>
        <translation>il file è bloccato da un altro programma</translation>
    </message>
    <message>
        <source>the file cannot be written</source>
        <translation>il file non si può scrivere</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message>
        <source>the disk could not be read or written</source>
        <translation>il disco non si è potuto leggere o scrivere</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>il file è danneggiato</translation>
    </message>
    <message>
        <source>the user&apos;s data folder is unknown</source>
        <translation>la cartella dei dati dell&apos;utente è sconosciuta</translation>
    </message>
    <message>
        <source>its folder cannot be created</source>
        <translation>la sua cartella non si può creare</translation>
    </message>
    <message>
        <source>Qt&apos;s PostgreSQL driver is not installed</source>
        <translation>il driver PostgreSQL di Qt non è installato</translation>
    </message>
    <message>
        <source>it was written by a newer version of Ravlo (history version %1, this one reads %2) and is left as it is</source>
        <translation>è stato scritto da una versione più recente di Ravlo (versione dello storico %1, questa legge la %2) e resta com&apos;è</translation>
    </message>
    <message>
        <source>the file is damaged and cannot be set aside: %1</source>
        <translation>il file è danneggiato e non si può mettere da parte: %1</translation>
    </message>
</context>
<context>
    <name>HistoryTables</name>
    <message>
        <source>Watched</source>
        <translation>Osservato</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>First seen</source>
        <translation>Visto la prima volta</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Visto l&apos;ultima volta</translation>
    </message>
    <message>
        <source>Online now</source>
        <translation>Ora in linea</translation>
    </message>
    <message>
        <source>Penalties</source>
        <translation>Sanzioni</translation>
    </message>
    <message>
        <source>Guid</source>
        <translation>Guid</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quando</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Cosa</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Esito</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
</context>
<context>
    <name>KeychainCredentialStore</name>
    <message>
        <source>no session bus to reach the credential store on</source>
        <translation>nessun bus di sessione con cui raggiungere l&apos;archivio delle credenziali</translation>
    </message>
    <message>
        <source>the credential store&apos;s plugin could not be loaded: %1</source>
        <translation>non si è potuto caricare il plugin dell&apos;archivio delle credenziali: %1</translation>
    </message>
</context>
<context>
    <name>LampStatus</name>
    <message>
        <source>The password could not be saved: %1</source>
        <translation>Non è stato possibile salvare la password: %1</translation>
    </message>
    <message>
        <source>Game profile: %1</source>
        <translation>Profilo di gioco: %1</translation>
    </message>
    <message>
        <source>player</source>
        <translation>giocatore</translation>
    </message>
    <message>
        <source>players</source>
        <translation>giocatori</translation>
    </message>
    <message>
        <source>Reading the server&apos;s settings from %1…</source>
        <translation>Lettura delle impostazioni del server da %1…</translation>
    </message>
    <message>
        <source>Connected to %1, settings read at %2</source>
        <translation>Connesso a %1, impostazioni lette alle %2</translation>
    </message>
    <message>
        <source>Connected to %1, map %2, settings read at %3</source>
        <translation>Connesso a %1, mappa %2, impostazioni lette alle %3</translation>
    </message>
    <message>
        <source>%1 refused the password</source>
        <translation>%1 ha rifiutato la password</translation>
    </message>
    <message>
        <source>No remote-console password is set on %1, so it runs no commands</source>
        <translation>Su %1 non è impostata una password per la console remota, quindi non esegue comandi</translation>
    </message>
    <message>
        <source>No answer from %1</source>
        <translation>Nessuna risposta da %1</translation>
    </message>
    <message>
        <source>Could not reach %1. %2</source>
        <translation>Impossibile raggiungere %1. %2</translation>
    </message>
    <message>
        <source>No answer from %1 since %2</source>
        <translation>Nessuna risposta da %1 dalle %2</translation>
    </message>
</context>
<context>
    <name>LimitsDialog</name>
    <message>
        <source>Score / Time</source>
        <translation>Punti / Tempo</translation>
    </message>
    <message>
        <source>[ Time limits ] </source>
        <translation>[ Limiti di tempo ] </translation>
    </message>
    <message>
        <source>Death Match</source>
        <translation>Death Match</translation>
    </message>
    <message>
        <source>Death Match time limit</source>
        <translation>Limite di tempo del Death Match</translation>
    </message>
    <message>
        <source>Death Match time limit in minutes</source>
        <translation>Limite di tempo del Death Match in minuti</translation>
    </message>
    <message>
        <source>Team Death Match</source>
        <translation>Team Death Match</translation>
    </message>
    <message>
        <source>Team Death Match time limit</source>
        <translation>Limite di tempo del Team Death Match</translation>
    </message>
    <message>
        <source>Team Death Match time limit in minutes</source>
        <translation>Limite di tempo del Team Death Match in minuti</translation>
    </message>
    <message>
        <source>Retrieval</source>
        <translation>Retrieval</translation>
    </message>
    <message>
        <source>Retrieval time limit</source>
        <translation>Limite di tempo del Retrieval</translation>
    </message>
    <message>
        <source>Retrieval time limit in minutes</source>
        <translation>Limite di tempo del Retrieval in minuti</translation>
    </message>
    <message>
        <source>Behind Enemy Lines</source>
        <translation>Behind Enemy Lines</translation>
    </message>
    <message>
        <source>Behind Enemy Lines time limit</source>
        <translation>Limite di tempo di Behind Enemy Lines</translation>
    </message>
    <message>
        <source>Behind Enemy Lines time limit in minutes</source>
        <translation>Limite di tempo di Behind Enemy Lines in minuti</translation>
    </message>
    <message>
        <source>Search &amp; Destroy</source>
        <translation>Search &amp; Destroy</translation>
    </message>
    <message>
        <source>Search and Destroy time limit</source>
        <translation>Limite di tempo di Search and Destroy</translation>
    </message>
    <message>
        <source>Search and Destroy time limit in minutes</source>
        <translation>Limite di tempo di Search and Destroy in minuti</translation>
    </message>
    <message>
        <source> [ Score ] </source>
        <translation> [ Punti ] </translation>
    </message>
    <message>
        <source>Death Match score limit</source>
        <translation>Limite di punti del Death Match</translation>
    </message>
    <message>
        <source>Team Death Match score limit</source>
        <translation>Limite di punti del Team Death Match</translation>
    </message>
    <message>
        <source>Retrieval score limit</source>
        <translation>Limite di punti del Retrieval</translation>
    </message>
    <message>
        <source>Behind Enemy Lines score limit</source>
        <translation>Limite di punti di Behind Enemy Lines</translation>
    </message>
    <message>
        <source>Search and Destroy score limit</source>
        <translation>Limite di punti di Search and Destroy</translation>
    </message>
    <message>
        <source> [ Grace ] </source>
        <translation> [ Attesa ] </translation>
    </message>
    <message>
        <source>Retrieval grace period</source>
        <translation>Periodo d&apos;attesa del Retrieval</translation>
    </message>
    <message>
        <source>Retrieval grace period in seconds</source>
        <translation>Periodo d&apos;attesa del Retrieval in secondi</translation>
    </message>
    <message>
        <source>Search and Destroy grace period</source>
        <translation>Periodo d&apos;attesa di Search and Destroy</translation>
    </message>
    <message>
        <source>Search and Destroy grace period in seconds</source>
        <translation>Periodo d&apos;attesa di Search and Destroy in secondi</translation>
    </message>
    <message>
        <source> [ Limits ] </source>
        <translation> [ Limiti ] </translation>
    </message>
    <message>
        <source>Send these limits to the server</source>
        <translation>Invia questi limiti al server</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Close without changing the limits</source>
        <translation>Chiudi senza cambiare i limiti</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>%1, the server&apos;s %2</source>
        <translation>%1, la variabile %2 del server</translation>
    </message>
</context>
<context>
    <name>LimitsWorkflow</name>
    <message>
        <source>Reading</source>
        <translation>Lettura</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Scrittura</translation>
    </message>
</context>
<context>
    <name>MainBar</name>
    <message>
        <source>Ravlo 1.2</source>
        <translation>Ravlo 1.2</translation>
    </message>
    <message>
        <source>Connection and commands</source>
        <translation>Connessione e comandi</translation>
    </message>
    <message>
        <source>Show the connection fields and the server options</source>
        <translation>Mostra i campi della connessione e le opzioni del server</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>End the program</source>
        <translation>Chiudi il programma</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>State of the connection to the server</source>
        <translation>Stato della connessione al server</translation>
    </message>
    <message>
        <source>Open the home page in the browser</source>
        <translation>Apri la pagina del progetto nel browser</translation>
    </message>
    <message>
        <source>Server options</source>
        <translation>Opzioni del server</translation>
    </message>
    <message>
        <source>Take host:port from the clipboard into the server and port fields</source>
        <translation>Prendi host:porta dagli appunti nei campi del server e della porta</translation>
    </message>
    <message>
        <source>Get from ASE clipboard</source>
        <translation>Prendi dagli appunti ASE</translation>
    </message>
    <message>
        <source>Server host</source>
        <translation>Host del server</translation>
    </message>
    <message>
        <source>Server host name or address; used from the next reconnect</source>
        <translation>Nome o indirizzo del server; usato dalla prossima riconnessione</translation>
    </message>
    <message>
        <source>Server port</source>
        <translation>Porta del server</translation>
    </message>
    <message>
        <source>Server port; used from the next reconnect</source>
        <translation>Porta del server; usata dalla prossima riconnessione</translation>
    </message>
    <message>
        <source>Pwd</source>
        <translation>Pwd</translation>
    </message>
    <message>
        <source>Remote-console password</source>
        <translation>Password della console remota</translation>
    </message>
    <message>
        <source>Remote-console password of the server</source>
        <translation>Password della console remota del server</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>Connect to the server again and read its settings</source>
        <translation>Connettiti di nuovo al server e leggi le sue impostazioni</translation>
    </message>
    <message>
        <source>Reconn.</source>
        <translation>Ricon.</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Punteggio</translation>
    </message>
    <message>
        <source>Kill Cam</source>
        <translation>Kill Cam</translation>
    </message>
    <message>
        <source>Free look</source>
        <translation>Visuale libera</translation>
    </message>
    <message>
        <source>Enemy spectate</source>
        <translation>Spettatore nemico</translation>
    </message>
    <message>
        <source>Friendly Fire</source>
        <translation>Fuoco amico</translation>
    </message>
    <message>
        <source>Team bal.</source>
        <translation>Bil. squadre</translation>
    </message>
    <message>
        <source>Change the map</source>
        <translation>Cambia la mappa</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Change the game type</source>
        <translation>Cambia il tipo di gioco</translation>
    </message>
    <message>
        <source>Change the game type and restart the map</source>
        <translation>Cambia il tipo di gioco e riavvia la mappa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Restart the map</source>
        <translation>Riavvia la mappa</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Riavvia</translation>
    </message>
    <message>
        <source>Read and change the time limits, score limits and grace periods</source>
        <translation>Leggi e cambia i limiti di tempo, i limiti di punti e i periodi d&apos;attesa</translation>
    </message>
    <message>
        <source>Server time/score limits</source>
        <translation>Limiti di tempo/punti del server</translation>
    </message>
    <message>
        <source>Kill cam off</source>
        <translation>Kill cam spenta</translation>
    </message>
    <message>
        <source>Turn the kill cam off</source>
        <translation>Spegni la kill cam</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Kill cam on</source>
        <translation>Kill cam accesa</translation>
    </message>
    <message>
        <source>Turn the kill cam on</source>
        <translation>Accendi la kill cam</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Free look off</source>
        <translation>Visuale libera spenta</translation>
    </message>
    <message>
        <source>Turn free look off</source>
        <translation>Spegni la visuale libera</translation>
    </message>
    <message>
        <source>Free look on</source>
        <translation>Visuale libera accesa</translation>
    </message>
    <message>
        <source>Turn free look on</source>
        <translation>Accendi la visuale libera</translation>
    </message>
    <message>
        <source>Enemy spectating off</source>
        <translation>Spettatore nemico spento</translation>
    </message>
    <message>
        <source>Stop dead players watching the enemy</source>
        <translation>Impedisci ai giocatori morti di guardare il nemico</translation>
    </message>
    <message>
        <source>Enemy spectating on</source>
        <translation>Spettatore nemico acceso</translation>
    </message>
    <message>
        <source>Let dead players watch the enemy</source>
        <translation>Lascia che i giocatori morti guardino il nemico</translation>
    </message>
    <message>
        <source>Friendly fire</source>
        <translation>Fuoco amico</translation>
    </message>
    <message>
        <source>Friendly fire: choose a mode to set it on the server</source>
        <translation>Fuoco amico: scegli una modalità per impostarla sul server</translation>
    </message>
    <message>
        <source>Team balance</source>
        <translation>Bilanciamento squadre</translation>
    </message>
    <message>
        <source>Team balance: choose a mode to set it on the server</source>
        <translation>Bilanciamento squadre: scegli una modalità per impostarla sul server</translation>
    </message>
    <message>
        <source>Open the console: commands, chat, players and anti-cheat</source>
        <translation>Apri la console: comandi, chat, giocatori e anti-cheat</translation>
    </message>
    <message>
        <source>Console/Players/PunkBuster</source>
        <translation>Console/Giocatori/PunkBuster</translation>
    </message>
    <message>
        <source>Still running: reading the server&apos;s settings, %1 of %2…</source>
        <translation>Ancora in corso: lettura delle impostazioni del server, %1 di %2…</translation>
    </message>
    <message>
        <source>Still running: looking up %1 and opening the channels</source>
        <translation>Ancora in corso: ricerca di %1 e apertura dei canali</translation>
    </message>
</context>
<context>
    <name>MapDialog</name>
    <message>
        <source> Map Selection</source>
        <translation> Scelta della mappa</translation>
    </message>
    <message>
        <source>Preview of the selected map</source>
        <translation>Anteprima della mappa scelta</translation>
    </message>
    <message>
        <source>User&apos;s maps</source>
        <translation>Mappe dell&apos;utente</translation>
    </message>
    <message>
        <source>Your own map</source>
        <translation>La tua mappa</translation>
    </message>
    <message>
        <source>Your own map names: type one and press Enter to keep it</source>
        <translation>I nomi delle tue mappe: scrivine uno e premi Invio per tenerlo</translation>
    </message>
    <message>
        <source>Change to your own map</source>
        <translation>Passa alla tua mappa</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambia</translation>
    </message>
    <message>
        <source>Standard maps</source>
        <translation>Mappe standard</translation>
    </message>
    <message>
        <source>Change to the selected map</source>
        <translation>Passa alla mappa scelta</translation>
    </message>
    <message>
        <source>Change to the selected standard map</source>
        <translation>Passa alla mappa standard scelta</translation>
    </message>
    <message>
        <source>Keep the current map</source>
        <translation>Tieni la mappa attuale</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Type a map name first</source>
        <translation>Scrivi prima il nome di una mappa</translation>
    </message>
    <message>
        <source>254 characters at most</source>
        <translation>Al massimo 254 caratteri</translation>
    </message>
    <message>
        <source>No line breaks or tabs</source>
        <translation>Niente a capo né tabulazioni</translation>
    </message>
    <message>
        <source>Western letters (Latin-1) only</source>
        <translation>Solo lettere occidentali (Latin-1)</translation>
    </message>
    <message>
        <source>No space at the start or end</source>
        <translation>Niente spazi all&apos;inizio o alla fine</translation>
    </message>
    <message>
        <source>Must not start with ; or [</source>
        <translation>Non deve iniziare con ; o [</translation>
    </message>
    <message>
        <source>No &quot;=&quot; in a map name</source>
        <translation>Niente &quot;=&quot; nel nome di una mappa</translation>
    </message>
</context>
<context>
    <name>MessagesWindow</name>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>Say the next line at every interval</source>
        <translation>Di&apos; la frase successiva a ogni intervallo</translation>
    </message>
    <message>
        <source>Say the lines</source>
        <translation>Di&apos; le frasi</translation>
    </message>
    <message>
        <source>every</source>
        <translation>ogni</translation>
    </message>
    <message>
        <source>Seconds between two lines</source>
        <translation>Secondi tra due frasi</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Say the lines in the order of the list</source>
        <translation>Di&apos; le frasi nell&apos;ordine dell&apos;elenco</translation>
    </message>
    <message>
        <source>In turn</source>
        <translation>A turno</translation>
    </message>
    <message>
        <source>Say the lines in a random order, each once before any again</source>
        <translation>Di&apos; le frasi in ordine casuale, ognuna una volta prima di ripeterne una</translation>
    </message>
    <message>
        <source>Shuffled</source>
        <translation>Mescolate</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Frasi</translation>
    </message>
    <message>
        <source>The lines, kept in phrases.txt beside the settings file</source>
        <translation>Le frasi, tenute in phrases.txt accanto al file delle impostazioni</translation>
    </message>
    <message>
        <source>New line</source>
        <translation>Nuova frase</translation>
    </message>
    <message>
        <source>A new line; it cannot hold a double quote or a control character</source>
        <translation>Una nuova frase; non può contenere virgolette doppie né caratteri di controllo</translation>
    </message>
    <message>
        <source>A new line</source>
        <translation>Una nuova frase</translation>
    </message>
    <message>
        <source>Add the new line to the list</source>
        <translation>Aggiungi la nuova frase all&apos;elenco</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Remove the selected line</source>
        <translation>Rimuovi la frase scelta</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Put the window away; the lines keep running</source>
        <translation>Metti via la finestra; le frasi continuano</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Never said: %1</source>
        <translation>Mai detta: %1</translation>
    </message>
    <message>
        <source>phrases.txt is too large to edit here; the list is read-only.</source>
        <translation>phrases.txt è troppo grande per modificarlo qui; l&apos;elenco è in sola lettura.</translation>
    </message>
    <message>
        <source>The lines could not be saved.</source>
        <translation>Non è stato possibile salvare le frasi.</translation>
    </message>
</context>
<context>
    <name>OptionCommands</name>
    <message>
        <source>%1: &quot;%2&quot; pending, from the next map restart</source>
        <translation>%1: &quot;%2&quot; in attesa, dal prossimo riavvio della mappa</translation>
    </message>
</context>
<context>
    <name>PingWatch</name>
    <message>
        <source>client %1 is listed twice in the status table; nothing is done to it until it is listed once</source>
        <translation>il client %1 compare due volte nella tabella di stato; non gli si fa nulla finché non compare una volta sola</translation>
    </message>
</context>
<context>
    <name>PingWatchWindow</name>
    <message>
        <source>Ping watch</source>
        <translation>Controllo ping</translation>
    </message>
    <message>
        <source>Check the players&apos; pings at every interval</source>
        <translation>Controlla il ping dei giocatori a ogni intervallo</translation>
    </message>
    <message>
        <source>Watch the players&apos; pings</source>
        <translation>Controlla il ping dei giocatori</translation>
    </message>
    <message>
        <source>Ping range</source>
        <translation>Limiti del ping</translation>
    </message>
    <message>
        <source>Lowest ping</source>
        <translation>Ping minimo</translation>
    </message>
    <message>
        <source>Lowest ping that is fine</source>
        <translation>Il ping più basso che va bene</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Highest ping</source>
        <translation>Ping massimo</translation>
    </message>
    <message>
        <source>Highest ping that is fine</source>
        <translation>Il ping più alto che va bene</translation>
    </message>
    <message>
        <source>Checks in a row</source>
        <translation>Controlli di fila</translation>
    </message>
    <message>
        <source>Checks before a kick</source>
        <translation>Controlli prima dell&apos;espulsione</translation>
    </message>
    <message>
        <source>Checks in a row out of range before a player is kicked</source>
        <translation>Controlli di fila fuori dai limiti prima che un giocatore sia espulso</translation>
    </message>
    <message>
        <source>Check every</source>
        <translation>Controlla ogni</translation>
    </message>
    <message>
        <source>Seconds between two checks</source>
        <translation>Secondi tra due controlli</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Said to a player out of range; {name} and {ping} are filled in</source>
        <translation>Detto a un giocatore fuori dai limiti; {name} e {ping} vengono riempiti</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Azione</translation>
    </message>
    <message>
        <source>Warn at each check out of range, then kick</source>
        <translation>Avvisa a ogni controllo fuori dai limiti, poi espelli</translation>
    </message>
    <message>
        <source>Warn, then kick</source>
        <translation>Avvisa, poi espelli</translation>
    </message>
    <message>
        <source>Only warn, never kick</source>
        <translation>Avvisa soltanto, non espellere mai</translation>
    </message>
    <message>
        <source>Warn only</source>
        <translation>Solo avviso</translation>
    </message>
    <message>
        <source>Leave alone</source>
        <translation>Lascia stare</translation>
    </message>
    <message>
        <source>Names left alone</source>
        <translation>Nomi lasciati stare</translation>
    </message>
    <message>
        <source>Names never warned nor kicked: your own, bots</source>
        <translation>Nomi mai avvisati né espulsi: il tuo, i bot</translation>
    </message>
    <message>
        <source>One name a line</source>
        <translation>Un nome per riga</translation>
    </message>
    <message>
        <source>Put the window away; the watch keeps running</source>
        <translation>Metti via la finestra; il controllo continua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>PlayerHistory</name>
    <message>
        <source>The player history was damaged: it is kept as %1 and a new one was started.</source>
        <translation>Lo storico dei giocatori era danneggiato: è conservato come %1 e ne è stato iniziato uno nuovo.</translation>
    </message>
    <message>
        <source>Player history off (%1%2); everything else works as before.</source>
        <translation>Storico dei giocatori spento (%1%2); tutto il resto funziona come prima.</translation>
    </message>
</context>
<context>
    <name>PlayerMenu</name>
    <message>
        <source>Kick</source>
        <translation>Espelli</translation>
    </message>
    <message>
        <source>Temporary ban</source>
        <translation>Ban temporaneo</translation>
    </message>
    <message>
        <source>Ban</source>
        <translation>Ban</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Sends clientkick %1: %2 leaves the server and may come back</source>
        <translation>Invia clientkick %1: %2 lascia il server e può tornare</translation>
    </message>
    <message>
        <source>Sends tempbanclient %1: %2 is kept out for the server&apos;s own ban time (sv_kickBanTime)</source>
        <translation>Invia tempbanclient %1: %2 resta fuori per il tempo di ban del server (sv_kickBanTime)</translation>
    </message>
    <message>
        <source>Bans client %1 for good: %2 is kept out from now on</source>
        <translation>Banna per sempre il client %1: %2 resta fuori d&apos;ora in poi</translation>
    </message>
    <message>
        <source>Sends dumpuser: shows what the server knows of %1</source>
        <translation>Invia dumpuser: mostra cosa sa il server di %1</translation>
    </message>
    <message>
        <source>Asks the anti-cheat service for a screenshot of %1</source>
        <translation>Chiede al servizio anti-cheat uno screenshot di %1</translation>
    </message>
    <message>
        <source>Ban %1 (client %2) for the server&apos;s own ban time (sv_kickBanTime)?</source>
        <translation>Bannare %1 (client %2) per il tempo di ban del server (sv_kickBanTime)?</translation>
    </message>
    <message>
        <source>Ban %1 (client %2) for good?</source>
        <translation>Bannare %1 (client %2) per sempre?</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>Copia nome</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copia indirizzo</translation>
    </message>
    <message>
        <source>Ask before a ban</source>
        <translation>Chiedi prima di un ban</translation>
    </message>
    <message>
        <source>Ban and Temporary ban from this menu ask for confirmation first</source>
        <translation>Ban e Ban temporaneo da questo menu chiedono prima una conferma</translation>
    </message>
    <message>
        <source>%1 is no longer in the player list; nothing was sent.</source>
        <translation>%1 non è più nell&apos;elenco dei giocatori; non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>History…</source>
        <translation>Cronologia…</translation>
    </message>
    <message>
        <source>The row&apos;s player in the player history: other names, servers, penalties</source>
        <translation>Il giocatore della riga nella cronologia dei giocatori: altri nomi, server, sanzioni</translation>
    </message>
</context>
<context>
    <name>PlayerTable</name>
    <message>
        <source>The server&apos;s own figure: a port is never negative</source>
        <translation>Il dato è del server: una porta non è mai negativa</translation>
    </message>
</context>
<context>
    <name>PlayersWindow</name>
    <message>
        <source>Players</source>
        <translation>Giocatori</translation>
    </message>
    <message>
        <source>Part of a name (colour codes and case do not matter), a guid, or an address or its start; Enter searches every server</source>
        <translation>Parte di un nome (i codici colore e le maiuscole non contano), un guid, o un indirizzo o il suo inizio; Invio cerca in ogni server</translation>
    </message>
    <message>
        <source>Name part, guid or address</source>
        <translation>Parte del nome, guid o indirizzo</translation>
    </message>
    <message>
        <source>Search the player history of every server</source>
        <translation>Cerca nella storia dei giocatori di ogni server</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Same guid or address</source>
        <translation>Stesso guid o indirizzo</translation>
    </message>
    <message>
        <source>The chosen player&apos;s other names: identities with its guid or its address</source>
        <translation>Gli altri nomi del giocatore scelto: le identità con il suo guid o il suo indirizzo</translation>
    </message>
    <message>
        <source>Penalties</source>
        <translation>Sanzioni</translation>
    </message>
    <message>
        <source>Kicks and bans of the chosen player sent through Ravlo, each with the server&apos;s verdict</source>
        <translation>Espulsioni e ban del giocatore scelto inviati da Ravlo, ognuno con il verdetto del server</translation>
    </message>
    <message>
        <source>Remove the chosen player from the history: every identity of its guid, its online times and penalties</source>
        <translation>Rimuovi il giocatore scelto dalla storia: ogni identità del suo guid, i suoi tempi in linea e le sanzioni</translation>
    </message>
    <message>
        <source>Forget this player…</source>
        <translation>Dimentica questo giocatore…</translation>
    </message>
    <message>
        <source>Keep for</source>
        <translation>Conserva per</translation>
    </message>
    <message>
        <source>Players not seen for this many days are removed from the history, at start and once a day</source>
        <translation>I giocatori non visti da questi giorni vengono tolti dalla storia, all&apos;avvio e una volta al giorno</translation>
    </message>
    <message>
        <source> days</source>
        <translation> giorni</translation>
    </message>
    <message>
        <source>Off: players&apos; addresses are no longer written to the history</source>
        <translation>Spento: gli indirizzi dei giocatori non vengono più scritti nella storia</translation>
    </message>
    <message>
        <source>Keep addresses</source>
        <translation>Conserva gli indirizzi</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Every player found, the latest seen first; click a heading to sort by it; right-click a row to watch its name</source>
        <translation>Ogni giocatore trovato, l&apos;ultimo visto per primo; fai clic su un&apos;intestazione per ordinare; fai clic destro su una riga per osservarne il nome</translation>
    </message>
    <message>
        <source>Watched names</source>
        <translation>Nomi osservati</translation>
    </message>
    <message>
        <source>The names the tray tells of when they join any server; Enter or a double click searches for one</source>
        <translation>I nomi di cui l&apos;icona nell&apos;area di notifica avvisa quando entrano in un server; Invio o un doppio clic ne cerca uno</translation>
    </message>
    <message>
        <source>The chosen name is no longer watched</source>
        <translation>Il nome scelto non viene più osservato</translation>
    </message>
    <message>
        <source>Stop watching</source>
        <translation>Smetti di osservare</translation>
    </message>
    <message>
        <source>Watch this name</source>
        <translation>Osserva questo nome</translation>
    </message>
    <message>
        <source>The tray tells when a player of the chosen name (colour codes and case do not matter) joins any server</source>
        <translation>L&apos;icona nell&apos;area di notifica avvisa quando un giocatore con il nome scelto (i codici colore e le maiuscole non contano) entra in un server</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Ricerca in corso…</translation>
    </message>
    <message>
        <source>No player found for %1.</source>
        <translation>Nessun giocatore trovato per %1.</translation>
    </message>
    <message>
        <source>The %1 latest seen of many players found; say more to find fewer.</source>
        <translation>I %1 visti più di recente fra i molti giocatori trovati; scrivi di più per trovarne meno.</translation>
    </message>
    <message>
        <source>1 player found.</source>
        <translation>1 giocatore trovato.</translation>
    </message>
    <message>
        <source>%1 players found.</source>
        <translation>%1 giocatori trovati.</translation>
    </message>
    <message>
        <source>Forget this player</source>
        <translation>Dimentica questo giocatore</translation>
    </message>
    <message>
        <source>Remove %1 from the player history, with every identity of the same guid, their online times and penalties? This cannot be undone.</source>
        <translation>Togliere %1 dallo storico dei giocatori, con ogni identità dello stesso guid, i tempi in linea e le sanzioni? Non si potrà annullare.</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Dimentica</translation>
    </message>
</context>
<context>
    <name>ProgressTip</name>
    <message>
        <source>%1 %2 of %3…</source>
        <translation>%1 %2 di %3…</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Incolla</translation>
    </message>
</context>
<context>
    <name>RangeHint</name>
    <message>
        <source>%1 to %2%3</source>
        <translation>da %1 a %2%3</translation>
    </message>
</context>
<context>
    <name>SafeText</name>
    <message>
        <source>%1: a name cannot hold a double quote, a semicolon, a control character or a character outside Latin-1</source>
        <translation>%1: un nome non può contenere virgolette doppie, punti e virgola, caratteri di controllo o caratteri fuori da Latin-1</translation>
    </message>
</context>
<context>
    <name>SavedServer</name>
    <message>
        <source>A saved server needs a name.</source>
        <translation>Un server salvato ha bisogno di un nome.</translation>
    </message>
    <message>
        <source>A server&apos;s name may be %1 characters long at most.</source>
        <translation>Il nome di un server può essere lungo al massimo %1 caratteri.</translation>
    </message>
    <message>
        <source>A server&apos;s name may not hold a line break or another control character.</source>
        <translation>Il nome di un server non può contenere un a capo o un altro carattere di controllo.</translation>
    </message>
    <message>
        <source>A server&apos;s name may hold only Western European (Latin-1) letters.</source>
        <translation>Il nome di un server può contenere solo lettere dell&apos;Europa occidentale (Latin-1).</translation>
    </message>
    <message>
        <source>A server&apos;s name may not begin or end with a space.</source>
        <translation>Il nome di un server non può iniziare o finire con uno spazio.</translation>
    </message>
    <message>
        <source>A server&apos;s name may not hold &quot;=&quot;, &quot;[&quot; or &quot;]&quot;.</source>
        <translation>Il nome di un server non può contenere &quot;=&quot;, &quot;[&quot; o &quot;]&quot;.</translation>
    </message>
    <message>
        <source>A saved server needs a host name or address, without spaces.</source>
        <translation>Un server salvato ha bisogno di un nome host o di un indirizzo, senza spazi.</translation>
    </message>
    <message>
        <source>A saved server needs a port from 1 to 65535.</source>
        <translation>Un server salvato ha bisogno di una porta da 1 a 65535.</translation>
    </message>
</context>
<context>
    <name>SavedServerChanges</name>
    <message>
        <source>The password could not be moved in the credential store (%1), so the server is saved as it was.</source>
        <translation>Non è stato possibile spostare la password nell&apos;archivio delle credenziali (%1), quindi il server resta salvato com&apos;era.</translation>
    </message>
    <message>
        <source>The password could not be removed from the credential store (%1), so the server is kept.</source>
        <translation>Non è stato possibile rimuovere la password dall&apos;archivio delle credenziali (%1), quindi il server viene tenuto.</translation>
    </message>
</context>
<context>
    <name>SavedServers</name>
    <message>
        <source>No server is saved as %1</source>
        <translation>Nessun server è salvato come %1</translation>
    </message>
    <message>
        <source>A server is saved as %1 already.</source>
        <translation>Un server è già salvato come %1.</translation>
    </message>
</context>
<context>
    <name>ServerNotices</name>
    <message>
        <source>A watched name joined</source>
        <translation>Un nome osservato è entrato</translation>
    </message>
    <message>
        <source>%1 joined %2</source>
        <translation>%1 è entrato in %2</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Rifiutato</translation>
    </message>
    <message>
        <source>A server stopped answering</source>
        <translation>Un server ha smesso di rispondere</translation>
    </message>
    <message>
        <source>%1 has not answered since %2</source>
        <translation>%1 non risponde dalle %2</translation>
    </message>
    <message>
        <source>A server answers again</source>
        <translation>Un server risponde di nuovo</translation>
    </message>
    <message>
        <source>%1 answers again</source>
        <translation>%1 risponde di nuovo</translation>
    </message>
    <message>
        <source>Ping watch kick</source>
        <translation>Espulsione del controllo ping</translation>
    </message>
    <message>
        <source>The ping watch kicked %1 from %2</source>
        <translation>Il controllo ping ha espulso %1 da %2</translation>
    </message>
</context>
<context>
    <name>ServerSwitcher</name>
    <message>
        <source>Forget server</source>
        <translation>Dimentica server</translation>
    </message>
    <message>
        <source>Saved servers</source>
        <translation>Server salvati</translation>
    </message>
    <message>
        <source>Save server</source>
        <translation>Salva server</translation>
    </message>
    <message>
        <source>Save %1 as:</source>
        <translation>Salva %1 come:</translation>
    </message>
    <message>
        <source>Rename server</source>
        <translation>Rinomina server</translation>
    </message>
    <message>
        <source>Rename %1 to:</source>
        <translation>Rinomina %1 in:</translation>
    </message>
    <message>
        <source>No server is saved as %1</source>
        <translation>Nessun server è salvato come %1</translation>
    </message>
    <message>
        <source>Forget %1 (%2), its watch settings and its saved password?</source>
        <translation>Dimenticare %1 (%2), le impostazioni del suo controllo e la sua password salvata?</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Dimentica</translation>
    </message>
    <message>
        <source>Servers…</source>
        <translation>Server…</translation>
    </message>
    <message>
        <source>Save server…</source>
        <translation>Salva server…</translation>
    </message>
</context>
<context>
    <name>ServerTableModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Server name</source>
        <translation>Nome del server</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Gioco</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mappa</translation>
    </message>
    <message>
        <source>Game type</source>
        <translation>Tipo di gioco</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Giocatori</translation>
    </message>
    <message>
        <source>Ping (ms)</source>
        <translation>Ping (ms)</translation>
    </message>
    <message>
        <source>Reachable</source>
        <translation>Raggiungibile</translation>
    </message>
    <message>
        <source>Last answer</source>
        <translation>Ultima risposta</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>asking…</source>
        <translation>in attesa…</translation>
    </message>
    <message>
        <source>The bar&apos;s server</source>
        <translation>Il server della barra</translation>
    </message>
</context>
<context>
    <name>ServersWindow</name>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Saved servers</source>
        <translation>Server salvati</translation>
    </message>
    <message>
        <source>Save the bar&apos;s server under a name</source>
        <translation>Salva il server della barra con un nome</translation>
    </message>
    <message>
        <source>Save server…</source>
        <translation>Salva server…</translation>
    </message>
    <message>
        <source>Give the chosen server another name; its password and watch settings stay with it</source>
        <translation>Dai un altro nome al server scelto; la sua password e le impostazioni del controllo restano</translation>
    </message>
    <message>
        <source>Rename server…</source>
        <translation>Rinomina server…</translation>
    </message>
    <message>
        <source>Forget server</source>
        <translation>Dimentica server</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Ask every saved server again (F5)</source>
        <translation>Interroga di nuovo ogni server salvato (F5)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Every saved server, asked in the background; double-click one or press Enter to open it in the bar; the bar&apos;s server is in bold</source>
        <translation>Ogni server salvato, interrogato in sottofondo; un doppio clic o Invio lo apre nella barra; il server della barra è in grassetto</translation>
    </message>
    <message>
        <source>Forget the chosen server, its watch settings and its saved password, once you confirm</source>
        <translation>Dimentica il server scelto, le impostazioni del suo controllo e la sua password salvata, dopo la tua conferma</translation>
    </message>
</context>
<context>
    <name>SettingsDocument</name>
    <message>
        <source>another copy of the program is writing it</source>
        <translation>un&apos;altra copia del programma lo sta scrivendo</translation>
    </message>
    <message>
        <source>the file cannot be read, so it is left as it is</source>
        <translation>il file non si può leggere, quindi viene lasciato com&apos;è</translation>
    </message>
    <message>
        <source>The settings could not be saved in %1: %2.</source>
        <translation>Non è stato possibile salvare le impostazioni in %1: %2.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>ravlo: another copy runs with %1; its bar was brought to the front.</source>
        <translation>ravlo: un&apos;altra copia è in esecuzione con %1; la sua barra è stata portata in primo piano.</translation>
    </message>
    <message>
        <source>ravlo: another copy runs with %1.</source>
        <translation>ravlo: un&apos;altra copia è in esecuzione con %1.</translation>
    </message>
</context>
<context>
    <name>StatusLamp</name>
    <message>
        <source>Connection lamp</source>
        <translation>Spia della connessione</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Tell when a server stops answering</source>
        <translation>Avvisa quando un server smette di rispondere</translation>
    </message>
    <message>
        <source>Tell when a server answers again</source>
        <translation>Avvisa quando un server risponde di nuovo</translation>
    </message>
    <message>
        <source>Tell of ping watch kicks</source>
        <translation>Avvisa delle espulsioni del controllo ping</translation>
    </message>
    <message>
        <source>Tell of refusals in hidden windows</source>
        <translation>Avvisa dei rifiuti nelle finestre nascoste</translation>
    </message>
    <message>
        <source>Tell when a watched name joins</source>
        <translation>Avvisa quando entra un nome osservato</translation>
    </message>
    <message>
        <source>Show the bar</source>
        <translation>Mostra la barra</translation>
    </message>
    <message>
        <source>Servers…</source>
        <translation>Server…</translation>
    </message>
    <message>
        <source>Watch: off on every server</source>
        <translation>Controllo: spento su ogni server</translation>
    </message>
    <message>
        <source>Watch: ping watch on %1, messages on %2 of %3 servers</source>
        <translation>Controllo: controllo ping su %1, messaggi su %2 di %3 server</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>%1: this server does not know that variable</source>
        <translation>%1: questo server non conosce quella variabile</translation>
    </message>
    <message>
        <source>%1: this server does not know that command</source>
        <translation>%1: questo server non conosce quel comando</translation>
    </message>
    <message>
        <source>%1: that player is no longer on the server</source>
        <translation>%1: quel giocatore non è più sul server</translation>
    </message>
    <message>
        <source>%1: that client is now %2; read the players again</source>
        <translation>%1: quel client ora è %2; rileggi i giocatori</translation>
    </message>
    <message>
        <source>%1: the server kept &quot;%2&quot; after two writes</source>
        <translation>%1: il server ha mantenuto &quot;%2&quot; dopo due scritture</translation>
    </message>
    <message>
        <source>%1: this game takes the player&apos;s name here, and the name holds a character a command cannot carry</source>
        <translation>%1: questo gioco qui vuole il nome del giocatore, e il nome contiene un carattere che un comando non può trasportare</translation>
    </message>
    <message>
        <source>%1: the status table lists that client number twice; nothing is done to it until a table lists it once</source>
        <translation>%1: la tabella di stato elenca due volte quel numero di client; non gli si fa nulla finché una tabella non lo elenca una volta sola</translation>
    </message>
    <message>
        <source>%1: the server did not answer</source>
        <translation>%1: il server non ha risposto</translation>
    </message>
</context>
<context>
    <name>WatchMark</name>
    <message>
        <source>ping watch</source>
        <translation>controllo ping</translation>
    </message>
    <message>
        <source>messages</source>
        <translation>messaggi</translation>
    </message>
    <message>
        <source>Running: %1</source>
        <translation>In funzione: %1</translation>
    </message>
</context>
<context>
    <name>WindowPlacement</name>
    <message>
        <source>The window is larger than the room beside the bar: scroll to reach the rest</source>
        <translation>La finestra è più grande dello spazio accanto alla barra: scorri per raggiungere il resto</translation>
    </message>
</context>
</TS>
