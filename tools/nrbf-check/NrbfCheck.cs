// nrbf-check: reads a saved game with the .NET binary formatter, prints its fields and writes
// it back, so the game's own reader can be checked against what the formatter makes of it.
//   mcs -out:nrbf-check.exe tools/nrbf-check/NrbfCheck.cs      (Debian: mono-mcs)
//   mono nrbf-check.exe IN [OUT [--money N]]
// OUT is IN as the formatter writes it back (with Money set to N when asked). Only the save
// file's one class is bound; any other type in the file is refused, never made.
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

// The saved game's record: the fields, their types and their order are the file's.
[Serializable]
public class GameStateData {
    public bool GameIsMute;
    public bool NoAdBought;
    public bool CommentIntentShow;
    public string SaveSystemVersion;
    public string[] Levels;
    public int Level;
    public int Money;
    public string OwnedSkin;
    public string CurrentSkin;
    public string Language;
    public int CountOfContinuousDayUserOpenGame;
    public string LastOpenDate;
    public bool VibrationOn;
    public int KeyCount;
}

// Maps the file's class onto GameStateData and back onto the game's names; refuses the rest.
sealed class SaveBinder : SerializationBinder {
    public const string Library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "GameStateData")
            return typeof(GameStateData);
        throw new SerializationException("nrbf-check: refused the type " + typeName + " of " + assemblyName);
    }

    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = type == typeof(GameStateData) ? Library : null;
        typeName = type == typeof(GameStateData) ? "GameStateData" : null;
    }
}

static class NrbfCheck {
    static BinaryFormatter Formatter() {
        var formatter = new BinaryFormatter();
        formatter.Binder = new SaveBinder();
        return formatter;
    }

    static string Quoted(string text) {
        return text == null ? "null" : "\"" + text + "\"";
    }

    static void Print(GameStateData d) {
        int filled = 0, nulls = 0;
        foreach (string level in d.Levels ?? new string[0]) {
            if (level == null)
                ++nulls;
            else if (level.Length > 0)
                ++filled;
        }
        Console.WriteLine("GameIsMute: " + d.GameIsMute);
        Console.WriteLine("NoAdBought: " + d.NoAdBought);
        Console.WriteLine("CommentIntentShow: " + d.CommentIntentShow);
        Console.WriteLine("SaveSystemVersion: " + Quoted(d.SaveSystemVersion));
        Console.WriteLine("Levels: " + (d.Levels == null ? "null" : d.Levels.Length + " texts, " + filled + " not empty, " + nulls + " null"));
        Console.WriteLine("Level: " + d.Level);
        Console.WriteLine("Money: " + d.Money);
        Console.WriteLine("OwnedSkin: " + Quoted(d.OwnedSkin));
        Console.WriteLine("CurrentSkin: " + Quoted(d.CurrentSkin));
        Console.WriteLine("Language: " + Quoted(d.Language));
        Console.WriteLine("CountOfContinuousDayUserOpenGame: " + d.CountOfContinuousDayUserOpenGame);
        Console.WriteLine("LastOpenDate: " + Quoted(d.LastOpenDate));
        Console.WriteLine("VibrationOn: " + d.VibrationOn);
        Console.WriteLine("KeyCount: " + d.KeyCount);
    }

    static int Main(string[] args) {
        if (args.Length != 1 && args.Length != 2 && !(args.Length == 4 && args[2] == "--money")) {
            Console.Error.WriteLine("usage: nrbf-check IN [OUT [--money N]]");
            return 2;
        }
        GameStateData data;
        try {
            using (var input = File.OpenRead(args[0]))
                data = Formatter().Deserialize(input) as GameStateData;
        } catch (Exception e) {
            Console.Error.WriteLine("nrbf-check: " + args[0] + ": " + e.Message);
            return 1;
        }
        if (data == null) {
            Console.Error.WriteLine("nrbf-check: " + args[0] + ": not a GameStateData record");
            return 1;
        }
        Print(data);
        if (args.Length >= 2) {
            if (args.Length == 4)
                data.Money = int.Parse(args[3]);
            using (var output = File.Create(args[1]))
                Formatter().Serialize(output, data);
        }
        return 0;
    }
}
